/*
 * Sells items for coins, pearls or a watched video, grants the lines of store products and puts a
 * network check in front of store buttons. Opening the dialog stores the item kind and whether the
 * bought unit is used at once; the purchase handlers read these later, so the dialog has to be
 * opened first. A coin purchase takes the coins, then asks the inventory to accept the item, and
 * pays back on refusal. ConsumeStep ends a successful dialog purchase. Listeners follow the dialog
 * through OnShopOpen and OnShopClose, so a path that hides it must also see that the close is
 * sent.
 */
#include "mScript/Shop/Shop.h"

#include <algorithm>

#include "DelayManager.h"
#include "Scripts/AdManagerWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/locale/Localization.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/VideoBonus.h"
#include "mScript/DailyBonus/VideoBonusColum.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/ConsumeProduct.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Statistic/StatReporter.h"
#include "platform/PlatformSettings.h"
#include "platform/store/Store.h"
#include "platform/store/StoreButton.h"

Shop* Shop::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { Shop::ResetStatics(); }};

constexpr float kFlurryFirst = 5.0f;
constexpr float kFlurryEvery = 2.0f;

// Reports have no effect; they name the kind.
void Report(const char* event, ItemType kind) {
    if (StatReporter::Instance == nullptr) return;
    StatFields fields;
    fields.name = ItemTypeName(kind);
    StatReporter::Instance->EventLog(event, fields);
}
}  // namespace

void Shop::ResetStatics() {
    Instance = nullptr;
}

void Shop::Awake() {
    // A second Shop leaves here before it touches the store hooks, so those set by the first one
    // stay in force.
    if (Instance != nullptr && Instance != this) {
        engine::Log::Info("Duplicate Shop, deleting");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // Store answers reach the game through the delayed-call inbox; each granted order is saved with
    // the grant before the store may consume it.
    platform::Store::SetPoster(
        [](std::function<void()> fn) { DelayManager::DelayCallBack(0.0f, std::move(fn)); });
    platform::Store::SetLedger(
        {[](const std::string& orderId) {
             const PlayerStatusData* status = PlayerStatusData::Instance;
             return status != nullptr && std::find(status->GrantedOrders.begin(), status->GrantedOrders.end(),
                                                   orderId) != status->GrantedOrders.end();
         },
         [](const std::string& orderId) {
             PlayerStatusData* status = PlayerStatusData::Instance;
             if (status == nullptr) return;
             status->GrantedOrders.push_back(orderId);
             if (DUtitlity::SaveManager* save = DUtitlity::SaveManager::Instance()) save->SavePlayerData();
         }});
}

void Shop::Start() {
    StartRoutine(FlurryTicker());
}

void Shop::OnDestroy() {
    // A destroyed duplicate also gets here; without this check it would clear the live Shop's
    // Instance and take the ledger from the store.
    if (Instance != this) return;
    Instance = nullptr;
    platform::Store::SetLedger({});
}

// Opens the gate for failure reports at 5 s, then again every 2 s (7 s, 9 s and so on).
// ReportFailure shuts it, so failures at 7.2 s and 8 s give one report, and the next can go out
// from 9 s.
engine::Routine Shop::FlurryTicker() {
    co_await engine::Wait::Seconds(kFlurryFirst);
    for (;;) {
        FlurryStatus = true;
        co_await engine::Wait::Seconds(kFlurryEvery);
    }
}

void Shop::ReportFailure() {
    if (!FlurryStatus) return;
    FlurryStatus = false;
    if (StatReporter::Instance) StatReporter::Instance->EventLog("coin-purchase-fail", {});
}

// Looks the manager up again whenever the held reference is empty, so callers must still be ready
// for null.
PlayerMoneyManager* Shop::MoneyManager() {
    if (!_moneyManager) _moneyManager = PlayerMoneyManager::Instance();
    return _moneyManager.get();
}

InventoryManager* Shop::InventoryManagerRef() {
    if (!_inventoryManager) _inventoryManager = InventoryManager::Instance;
    return _inventoryManager.get();
}

// For use during play: the flag makes ConsumeStep spend one unit and put the item in use right
// after the purchase.
void Shop::ShowInGamePurchaseUI(ItemType itemType) {
    _consumeItem = true;
    OpenInGamePurchase(itemType);
}

// For stocking up: with the flag off, ConsumeStep just closes the dialog and the whole purchase
// stays in the inventory.
void Shop::ShowInGamePurchaseInBackPack(ItemType itemType) {
    _consumeItem = false;
    OpenInGamePurchase(itemType);
}

void Shop::OpenInGamePurchase(ItemType itemType) {
    InventoryManager* inventory = InventoryManagerRef();
    const Item* item = inventory != nullptr ? inventory->GetItem(itemType) : nullptr;
    // Nothing to sell: the dialog stays shut rather than show an empty booster.
    if (item == nullptr) {
        engine::Log::Warning("No item to sell for " + ItemTypeName(itemType));
        return;
    }
    // Set only once the item is known to exist. The tier, pearl and video purchases all take their
    // kind from here, not from an argument.
    _currentCoinPurchaseType = itemType;
    if (engine::Text* d = ShopItemDescription.get()) d->SetText(engine::Localization::Get(item->Description));
    if (engine::Text* n = ShopItemName.get()) n->SetText(engine::Localization::Get(item->ItemName));
    for (const auto& image : InGameItemImages) {
        if (engine::Image* i = image.get()) i->SetSprite(item->BannerIcon);
    }
    // The Photoscope has a button group of its own; exactly one of the two groups is switched on
    // at each opening.
    const bool photoscope = itemType == ItemType::Photoscope;
    if (engine::GameObject* p = periscopeBtn.get()) p->SetActive(photoscope);
    if (engine::GameObject* d = defaultBtn.get()) d->SetActive(!photoscope);
    OpenInGameUI();
}

void Shop::OpenInGameUI() {
    // Lifts an input lock left by WatchVideoPhotoscope in case neither of its callbacks came.
    SetDialogInput(true);
    if (engine::UIPanel* p = CoinPurchaseUI.get()) p->Show();
    if (engine::UIPanel* d = DarkScreenUI.get()) d->Show();
    OnShopOpen.Invoke();
}

void Shop::CloseInGameUI() {
    if (engine::UIPanel* d = DarkScreenUI.get()) d->Hide();
    if (engine::UIPanel* p = CoinPurchaseUI.get()) p->Hide();
    OnShopClose.Invoke();
}

void Shop::SetDialogInput(bool on) {
    engine::UIPanel* panel = CoinPurchaseUI.get();
    if (panel == nullptr) return;
    engine::CanvasGroup* group = panel->GetComponent<engine::CanvasGroup>();
    // The group is added on first need, so the panel's template does not have to carry one.
    if (group == nullptr) group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    group->interactable = on;
    group->blocksRaycasts = on;
}

// Runs after the grant, so the unit it takes is already in stock: a tier of 3 adds 3, this takes
// 1, and 2 remain. The dialog closes whether or not a unit is used.
void Shop::ConsumeStep() {
    if (_consumeItem) {
        const ItemType type = _currentCoinPurchaseType;
        if (InventoryManager* inventory = InventoryManagerRef()) {
            inventory->ChangeItem(type, -1);
            if (StatReporter::Instance)
                StatReporter::Instance->currentFinishStat.UsedItemDic[ItemTypeName(type)] += 1;
            inventory->ToggleItemInUse(type, true);
        }
    }
    CloseInGameUI();
}

void Shop::PurchaseCoinItem(int tier) {
    if (tier < 0 || tier >= static_cast<int>(CoinItems.size())) {
        engine::Log::Warning("No price tier " + std::to_string(tier));
        return;
    }
    ShopItem& entry = CoinItems[static_cast<std::size_t>(tier)];
    // The tiers supply count and price for whichever item the dialog shows, so the kind is written
    // into the shared entry just before each purchase.
    entry.Item = _currentCoinPurchaseType;
    PurchaseWithCoin(
        &entry, [this] { ConsumeStep(); }, [this] { ShowMoneyPopUp(); });
}

void Shop::PurchaseCoinPhotoscope() {
    // A local is enough here because PurchaseWithCoin copies the item before it calls Pay.
    const ShopItem line{ItemType::Photoscope, 1, kPhotoscopeCoins, ""};
    PurchaseWithCoin(
        &line, [this] { ConsumeStep(); }, [this] { ShowMoneyPopUp(); });
}

// Pays straight from the saved status instead of through the money manager, so it checks the
// balance and undoes the payment itself.
void Shop::PurchasePearlPhotoscope() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    InventoryManager* inventory = InventoryManagerRef();
    if (status == nullptr || inventory == nullptr) return;
    // A balance of exactly 1000 is enough; 999 brings up the not-enough-pearls panel and leaves
    // the purchase dialog open.
    if (status->CurrentPear < kPhotoscopePearls) {
        if (engine::UIPanel* p = NotPearlsElement.get()) p->Show();
        return;
    }
    const int old = status->CurrentPear;
    // With 1200 pearls the balance drops to 200 here, and a refused grant below sets it back to
    // 1200.
    status->CurrentPear -= kPhotoscopePearls;
    if (!inventory->ChangeItem(_currentCoinPurchaseType, 1)) {
        // Nothing was granted, so nothing is paid.
        status->CurrentPear = old;
        engine::Log::Warning("Photoscope not granted; pearls given back");
        return;
    }
    // Only a purchase made for immediate use refreshes the level's pearl text. It passes the
    // balance from before the payment, since CurrentPear already holds the new one.
    if (_consumeItem) {
        if (LevelUIManager* display = engine::GameObject::FindObjectOfType<LevelUIManager>())
            display->UpdatePeaelText(old);
    }
    ConsumeStep();
}

void Shop::WatchVideoPhotoscope() {
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    if (ads == nullptr || !ads->CheckIfAdLoaded(AdType::VIDEO)) {
        if (engine::UIPanel* p = NotAdElement.get()) p->Show();
        return;
    }
    // Callbacks left by an earlier request must not pay again.
    ads->CleanVideoAdCallBack();
    // Both callbacks end by clearing the registration, so one request leads to one of them at
    // most: a dismissal that just unlocks the dialog, or a reward that also grants.
    ads->SetVideoAdCallBack(true, nullptr, nullptr, AdAction(this, &Shop::OnPhotoscopeVideoDismissed),
                            AdAction(this, &Shop::OnPhotoscopeVideoReward));
    // Keeps the dialog from taking clicks until one of the two callbacks turns its input on again,
    // so no second purchase can start from it meanwhile.
    SetDialogInput(false);
    ads->ShowVideo(true);
}

// Leaves the dialog open, so the player can still pay with coins or pearls.
void Shop::OnPhotoscopeVideoDismissed() {
    SetDialogInput(true);
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance) ads->CleanVideoAdCallBack();
}

void Shop::OnPhotoscopeVideoReward() {
    // The dismissal will not come once the callbacks are cleared below.
    SetDialogInput(true);
    InventoryManager* inventory = InventoryManagerRef();
    // ConsumeStep must run only after a successful grant, or it would take a unit the player
    // already owned.
    if (inventory != nullptr && inventory->ChangeItem(_currentCoinPurchaseType, 1)) ConsumeStep();
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance) ads->CleanVideoAdCallBack();
}

// Takes the coins first and grants inside the payment's success callback. successCallback runs
// only when the item was really added. failCallback runs when Pay reports failure; a refused grant
// is refunded and calls neither.
void Shop::PurchaseWithCoin(const ShopItem* item, std::function<void()> successCallback,
                            std::function<void()> failCallback) {
    if (item == nullptr) {
        engine::Log::Info("Empty Item");
        return;
    }
    PlayerMoneyManager* money = MoneyManager();
    if (money == nullptr) return;
    // The callbacks work on this copy, since the caller's item may be a local or a CoinItems entry
    // whose kind the next purchase overwrites.
    const ShopItem line = *item;
    // The fraction is dropped: 99.9 costs 99 coins. The refund uses this same number, so it
    // matches what was taken.
    const int price = static_cast<int>(line.Price);
    // The callbacks hold this reference instead of a bare this and test it before use, in case the
    // Shop is gone by the time they run.
    engine::Ref<Shop> self(this);
    money->Pay(
        price,
        [self, line, price, success = std::move(successCallback)] {
            Shop* shop = self.get();
            InventoryManager* inventory = shop != nullptr ? shop->InventoryManagerRef() : nullptr;
            if (inventory == nullptr || !inventory->ChangeItem(line.Item, line.Count)) {
                // A kind the player cannot hold: the coins go back and nothing counts as bought.
                if (shop != nullptr && shop->MoneyManager() != nullptr)
                    shop->MoneyManager()->AddMoney(static_cast<float>(price));
                engine::Log::Warning("Purchase of " + ItemTypeName(line.Item) +
                                     " not granted; coins given back");
                return;
            }
            Report("coin-purchase", line.Item);
            if (success) success();
        },
        [self, fail = std::move(failCallback)] {
            // Marks the first time the player ran short of coins; once set, nothing in this class
            // clears it.
            if (PlayerStatusData* status = PlayerStatusData::Instance;
                status && !status->FirstInsufficientCoin)
                status->FirstInsufficientCoin = true;
            if (Shop* shop = self.get()) shop->ReportFailure();
            if (fail) fail();
        });
}

// Only grants; no charge happens here, so it must be called once per paid order. A Coin line with
// Count 500 adds 500 coins, while the bundle's own Coin and Cost fields play no part.
void Shop::PurchaseWithMoney(const ShopItemBundle* itemBundle) {
    if (itemBundle == nullptr) {
        engine::Log::Info("Null ShopItemBundle");
        return;
    }
    for (const ShopItem& line : itemBundle->Items) {
        if (line.Item == ItemType::Coin) {
            if (PlayerMoneyManager* money = MoneyManager()) money->AddMoney(static_cast<float>(line.Count));
        } else if (InventoryManager* inventory = InventoryManagerRef()) {
            inventory->ChangeItem(line.Item, line.Count);
        }
        Report("store-grant", line.Item);
    }
}

// Lays an invisible button over the store button, so that a click passes the network check and
// brings up the spinner before the purchase starts. Calling it twice on one button would stack two
// masks.
void Shop::SetIAP(platform::StoreButton* button) {
    if (button == nullptr) return;
    engine::GameObject* mask =
        engine::GameObject::Create<engine::RectTransform>("IAPMask", button->transform());
    auto* rect = static_cast<engine::RectTransform*>(mask->transform());
    rect->SetLocalScale(engine::Vector3::one());
    // Anchors at the parent's corners with no size delta make the mask follow the store button's
    // size, even if the layout changes it later.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // Alpha 0 keeps the store button visible under the mask.
    mask->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    // Success and failure both take the spinner down; the grant itself is not made here.
    button->onPurchaseComplete.Add(this, [this](platform::ConfirmedOrder) { ShowPurchasing(false); });
    button->onPurchaseFailed.Add(this, [this](platform::FailedOrder) { ShowPurchasing(false); });
    // The click handler can outlive the store button, so it holds a reference that it tests on
    // each click.
    engine::Ref<platform::StoreButton> target(button);
    mask->AddComponent<engine::Button>()->onClick.Add(this, [this, target] {
        platform::StoreButton* store = target.get();
        if (store == nullptr) return;
        if (!platform::PlatformSettings::NetworkReachable()) {
            ShowNotNetWork();
            return;
        }
        ShowPurchasing(true);
        engine::Ref<Shop> self(this);
        // The timeout only hides the spinner. It does not cancel the order, which may still
        // complete afterwards.
        DelayManager::DelayCallBack(kPurchasingTimeout, [self] {
            if (Shop* shop = self.get()) shop->ShowPurchasing(false);
        });
        // Going through the store button's own Button runs whatever is attached to its click; the
        // direct call serves a store button that has none.
        if (engine::Button* own = store->GetComponent<engine::Button>())
            own->Invoke();
        else
            store->PurchaseProduct();
    });
}

// Swaps the purchase dialog for the not-enough-coins window. If the dialog was open, its
// OnShopClose is held back until that window is hidden.
void Shop::ShowMoneyPopUp() {
    // Has to be read before the panels are hidden below, or the close event would be lost.
    const bool dialogOpen = CoinPurchaseUI && CoinPurchaseUI->IsVisible();
    DailyBonusPanel* panel = DailyBonusPanel::Instance;
    if (panel != nullptr) panel->ShowNotCoinWindow(true);
    if (engine::UIPanel* d = DarkScreenUI.get()) d->Hide();
    if (engine::UIPanel* p = CoinPurchaseUI.get()) p->Hide();
    if (!dialogOpen) return;
    // The hidden dialog's close comes when the player leaves the not-enough-coins window, so a
    // paused level timer always goes on.
    if (panel != nullptr && panel->HasNotCoinWindow()) {
        _closeOwed = true;
        // The listener stays on the panel for good, so it is added just once; _closeOwed alone
        // decides whether a given hide sends the event.
        if (!_owedListening) {
            _owedListening = true;
            panel->OnNotCoinWindowHidden.Add(this, &Shop::OnNotCoinWindowHidden);
        }
        return;
    }
    // With no window to wait for, the close is due at once.
    OnShopClose.Invoke();
}

void Shop::OnNotCoinWindowHidden() {
    // The window can also be hidden when no dialog was open before it; then there is no close to
    // send.
    if (!_closeOwed) return;
    // Cleared before the event goes out, so a listener that hides the window again cannot cause a
    // second close.
    _closeOwed = false;
    OnShopClose.Invoke();
}

// The way from the not-enough-coins window to the store. It sets its flags before OpenShopUI, so
// they are in place when the store opens.
void Shop::OpenShopUIWithMoneyTab() {
    // ShopUI::Hide reads this when the store closes and, outside a level, goes on to the
    // last-chance offer.
    if (SalesPackageManager* sales = SalesPackageManager::Instance) sales->needShowDontGiveup = true;
    if (DailyBonusPanel* panel = DailyBonusPanel::Instance) {
        if (VideoBonus* v = panel->VideoColumn.get()) v->SetIsAdd20Percent(true);
        if (::VideoBonusColum* v = panel->VideoBonusColum.get()) v->SetIsAdd20Percent(true);
    }
    // Unlike CloseMoneyPopUp, this hides the popup without sending OnShopClose, because the player
    // moves on to the store.
    if (engine::UIPanel* p = PopUpElement.get()) p->Hide();
    if (engine::UIPanel* d = DarkScreenUI.get()) d->Hide();
    if (StatReporter::Instance) StatReporter::Instance->EventLog("shop-show", {});
    if (PlayerMoneyManager* money = MoneyManager()) money->OpenShopUI(ItemType::Coin);
}

void Shop::CloseMoneyPopUp() {
    if (engine::UIPanel* p = PopUpElement.get()) p->Hide();
    if (engine::UIPanel* d = DarkScreenUI.get()) d->Hide();
    OnShopClose.Invoke();
}

void Shop::ShowNotNetWork() {
    if (engine::UIPanel* p = NotNetworkElement.get()) p->Show();
}

void Shop::CloseNotNetWork() {
    if (engine::UIPanel* p = NotNetworkElement.get()) p->Hide();
}

void Shop::ShowPurchasing(bool b) {
    if (engine::GameObject* s = OnPurchasing.get()) s->SetActive(b);
}

void Shop::SendShopOpenMessage() {
    OnShopOpen.Invoke();
}

void Shop::SendShopCloseMessage() {
    OnShopClose.Invoke();
}

// Concerns the store window's own pair of events; the purchase dialog uses OnShopOpen and
// OnShopClose instead.
void Shop::SendShopUIMessage(bool openOrClose) {
    if (openOrClose)
        OnShopUIOpen.Invoke();
    else
        ONShopUIClose.Invoke();
}

// The names here are what templates refer to, so renaming one breaks its binding. Bound methods
// take no argument, hence one entry per tier: a fourth tier in CoinItems also needs a
// PurchaseTier3 here.
VI_TEMPLATE_COMPONENT(
    Shop, f.Ref("CoinPurchaseUI", &Shop::CoinPurchaseUI); f.Ref("DarkScreenUI", &Shop::DarkScreenUI);
    f.Field("InGameItemImages", &Shop::InGameItemImages); f.Field("CoinItems", &Shop::CoinItems);
    f.Ref("ShopItemName", &Shop::ShopItemName); f.Ref("ShopItemDescription", &Shop::ShopItemDescription);
    f.Ref("PopUpElement", &Shop::PopUpElement); f.Ref("NotNetworkElement", &Shop::NotNetworkElement);
    f.Ref("OnPurchasing", &Shop::OnPurchasing); f.Ref("NotAdElement", &Shop::NotAdElement);
    f.Ref("NotPearlsElement", &Shop::NotPearlsElement); f.Ref("defaultBtn", &Shop::defaultBtn);
    f.Ref("periscopeBtn", &Shop::periscopeBtn); f.Method("CloseInGameUI", &Shop::CloseInGameUI);
    f.Method("PurchaseTier0", [](Shop& s) { s.PurchaseCoinItem(0); });
    f.Method("PurchaseTier1", [](Shop& s) { s.PurchaseCoinItem(1); });
    f.Method("PurchaseTier2", [](Shop& s) { s.PurchaseCoinItem(2); });
    f.Method("PurchaseCoinPhotoscope", &Shop::PurchaseCoinPhotoscope);
    f.Method("PurchasePearlPhotoscope", &Shop::PurchasePearlPhotoscope);
    f.Method("WatchVideoPhotoscope", &Shop::WatchVideoPhotoscope);
    f.Method("CloseMoneyPopUp", &Shop::CloseMoneyPopUp); f.Method("CloseNotNetWork", &Shop::CloseNotNetWork);
    f.Method("SendShopOpenMessage", &Shop::SendShopOpenMessage);
    f.Method("SendShopCloseMessage", &Shop::SendShopCloseMessage););
// Beside the shop that carries them, so every program with the shop knows its tiers and its
// purchase listener.
VI_TEMPLATE_RECORD(ShopItem, f.Field("Item", &ShopItem::Item); f.Field("Count", &ShopItem::Count);
                   f.Field("Price", &ShopItem::Price); f.Field("ShopIcon", &ShopItem::ShopIcon););
// There is nothing to bind, and the cast keeps the unused f from raising a warning.
VI_TEMPLATE_COMPONENT(ConsumeProduct, (void)f);
