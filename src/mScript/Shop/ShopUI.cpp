/*
 * Runs the store window in two layouts, chosen by isNew: one slides its content in, the other
 * switches between a short and a long list. Show prepares the layout, opens the panel, sends the
 * open events and has pending orders delivered; the panel's shown and hidden events then drive the
 * slide and the collapse. Hide sends the close events and may lead on to a last-chance offer. The
 * purchase methods grant a bundle through Shop and then show the reward popup.
 */
#include "mScript/Shop/ShopUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Screen.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/UITween.h"
#include "engine/util/Log.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Shop/ScrollRectEx.h"
#include "mScript/Shop/Shop.h"
#include "mScript/UI/CheckListManager.h"
#include "mScript/UI/RewardCard.h"
#include "platform/store/Store.h"

ShopUI* ShopUI::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { ShopUI::ResetStatics(); }};

constexpr float kNewStart = 1500.0f;
constexpr float kSlideTime = 1.5f;
constexpr float kSlideDelay = 0.2f;
}  // namespace

void ShopUI::ResetStatics() {
    Instance = nullptr;
}

void ShopUI::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Info("Duplicate shop ui");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    if (engine::UIPanel* p = ShopUIElement.get()) {
        p->onShown.Add(this, &ShopUI::OnShown);
        p->onHidden.Add(this, &ShopUI::OnHidden);
    }
}

void ShopUI::Start() {
    _playerMoneyManager = PlayerMoneyManager::Instance();
}

void ShopUI::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the reference to the live window.
    if (Instance == this) Instance = nullptr;
}

void ShopUI::SetScrolling(bool on) {
    if (ScrollRectEx* s = scrollRectEx.get()) s->SetEnabled(on);
}

// Everything that moves is placed before the panel is shown, so the player does not see it jump.
void ShopUI::Show(bool showSale, ItemType selectType) {
    (void)showSale;
    (void)selectType;
    // Scrolling would fight the slide-in. The end of the slide turns it on in the new layout, and
    // ShowMore does so in the other.
    SetScrolling(false);
    if (engine::RectTransform* c = Content.get())
        c->SetAnchoredPosition({c->anchoredPosition().x, isNew ? kNewStart : 0.0f});
    const int width = engine::Screen::width();
    // Only these exact pixel widths are adjusted; at any other, such as 2400, sizes and positions
    // stay as they are.
    if (width == 1920 || width == 2560) {
        for (const auto& e : layoutElements)
            if (engine::LayoutElement* l = e.get()) l->preferredWidth = 786.0f;
        for (const auto& t : NeedMoveText)
            if (engine::RectTransform* r = t.get()) r->SetAnchoredPosition({220.0f, r->anchoredPosition().y});
    } else if (width == 2160) {
        for (const auto& e : layoutElements)
            if (engine::LayoutElement* l = e.get()) l->preferredWidth = 879.0f;
        for (const auto& t : needMoveItemIcon)
            if (engine::RectTransform* r = t.get())
                r->SetAnchoredPosition({-120.0f, r->anchoredPosition().y});
    }
    gameObject()->SetActive(true);
    if (engine::UIPanel* p = ShopUIElement.get()) p->Show();
    if (Shop* shop = Shop::Instance) {
        shop->OnShopOpen.Invoke();
        shop->OnShopUIOpen.Invoke();
    }
    // Paid orders whose window was gone are granted now.
    platform::Store::DeliverPending();
}

// Moves the content from 1500 to 0, starting after 0.2 s and taking 1.5 s, so scrolling comes on
// about 1.7 s after the panel is shown. OutBack runs slightly past the end and settles back.
void ShopUI::OnShown() {
    if (!isNew) return;
    engine::RectTransform* c = Content.get();
    if (c == nullptr) return;
    engine::UITween::AnchorPosY(c, 0.0f, kSlideTime)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kSlideDelay)
        .OnComplete(this, [this] { SetScrolling(true); });
}

// Collapses the list so that the next opening starts short; the new layout ignores the call.
void ShopUI::OnHidden() {
    ShowMore(false);
}

// The height goes with the scrolling: 2700 with scrolling for the long list, 1000 without for the
// short one. The two object groups are shown in turn.
void ShopUI::ShowMore(bool toShowMore) {
    if (isNew) return;
    SetScrolling(toShowMore);
    if (engine::RectTransform* c = Content.get())
        c->SetSizeDelta({c->sizeDelta().x, toShowMore ? 2700.0f : 1000.0f});
    for (const auto& o : needHide)
        if (engine::GameObject* g = o.get()) g->SetActive(!toShowMore);
    for (const auto& o : MoreObjs)
        if (engine::GameObject* g = o.get()) g->SetActive(toShowMore);
}

void ShopUI::Hide() {
    if (engine::UIPanel* p = ShopUIElement.get()) p->Hide();
    if (Shop* shop = Shop::Instance) {
        shop->OnShopClose.Invoke();
        shop->ONShopUIClose.Invoke();
    }
    SalesPackageManager* sales = SalesPackageManager::Instance;
    // Inside a level the flag is left set, so the offer waits for a store close outside it.
    if (engine::SceneManager::activeSceneName() == "level" || sales == nullptr || !sales->needShowDontGiveup)
        return;
    // Sent here from the not-enough-coins window: the last-chance offer, then the daily bonus.
    auto after = [] {
        // Looked up afresh because this may run much later. The handler also stays on
        // OnPackageClose, and the cleared flag is what makes it do nothing on later package
        // closes.
        SalesPackageManager* s = SalesPackageManager::Instance;
        if (s == nullptr || !s->needShowDontGiveup) return;
        if (DailyBonusPanel::Instance) DailyBonusPanel::Instance->Show();
        s->needShowDontGiveup = false;
    };
    if (sales->ActiveDontgiveup) {
        sales->ShowActiveDontgiveup(after);
        return;
    }
    const PlayerStatusData* status = PlayerStatusData::Instance;
    // Level index 10 qualifies and 9 does not, and at least one token for this offer must be left.
    if (status != nullptr && status->CurrentFinishedLevelIndex > 9 &&
        status->Recorder.GetSalesToken(SalesType::dontgiveup) > 0) {
        sales->ShowSalesPackage(SalesType::dontgiveup);
        sales->OnPackageClose.Add(sales, after);
        return;
    }
    // No offer can be made, so the request is dropped and the daily bonus is not shown either.
    sales->needShowDontGiveup = false;
}

std::vector<SingleItem> ShopUI::TransferToSingleItems(const std::vector<ShopItem>* items) {
    std::vector<SingleItem> out;
    if (items == nullptr) return out;
    for (const ShopItem& i : *items)
        out.emplace_back(i.Item, i.Count);
    return out;
}

// The grant comes first and does not depend on the popup, so the player gets the items even when
// no CheckListManager exists. A null bundle grants nothing and shows nothing.
void ShopUI::PurchaseSuccess(const ShopItemBundle* bundle) {
    if (Shop* shop = Shop::Instance) shop->PurchaseWithMoney(bundle);
    if (bundle == nullptr) return;
    if (CheckListManager* popup = CheckListManager::Instance)
        popup->ShowItem(TransferToSingleItems(&bundle->Items), bundle->Description, "Purchase Success",
                        nullptr, false, false, 0);
}

void ShopUI::ShowSingleItemPurchaseSuccess(const ShopItemBundle* bundle) {
    PurchaseSuccess(bundle);
}

void ShopUI::ShowBundlePurchaseSuccess(const ShopItemBundle* bundle) {
    PurchaseSuccess(bundle);
}

// Template methods take no argument, so ShowMore is bound twice, once for each value of its flag.
VI_TEMPLATE_COMPONENT(ShopUI, f.Field("isNew", &ShopUI::isNew);
                      f.Ref("ShopUIElement", &ShopUI::ShopUIElement);
                      f.Ref("SingleItemPurchaseUI", &ShopUI::SingleItemPurchaseUI);
                      f.Ref("SingleItemCard", &ShopUI::SingleItemCard);
                      f.Field("layoutElements", &ShopUI::layoutElements);
                      f.Field("needHide", &ShopUI::needHide); f.Field("MoreObjs", &ShopUI::MoreObjs);
                      f.Field("needMoveItemIcon", &ShopUI::needMoveItemIcon);
                      f.Field("NeedMoveText", &ShopUI::NeedMoveText); f.Ref("Content", &ShopUI::Content);
                      f.Ref("scrollRectEx", &ShopUI::scrollRectEx); f.Method("Hide", &ShopUI::Hide);
                      f.Method("ShowMore", [](ShopUI& s) { s.ShowMore(true); });
                      f.Method("ShowLess", [](ShopUI& s) { s.ShowMore(false); });
                      f.Method("Select", [](ShopUI& s) { s.Select(0); });
                      f.Method("RefreshSalespackage", &ShopUI::RefreshSalespackage););
