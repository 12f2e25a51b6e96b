/*
 * Runs one treasure-card lottery from the opening of its panel to the payment and its own
 * destruction. Open prepares the table and listens to the cards; each click draws a prize through
 * Draw, which stores on the card what it will pay. The ghost, an empty draw or the last card
 * starts EndAll, which turns the other cards, may offer a video for double value, pays and
 * finishes. The flags _ending, _paid and _finished let each of these stages happen once, even when
 * quitting cuts the lottery short.
 */
#include "mScript/Lottery/LotteryManager.h"

#include <algorithm>
#include <utility>

#include "Scripts/AdManagerWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/locale/Localization.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/Lottery/LotteryCard.h"
#include "mScript/Lottery/LotteryCodecs.h"
#include "mScript/Lottery/RandomLotteryItem.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Tutorial/TutorialBannerAni.h"
#include "mScript/UI/AnimationScript/JumpItemIconToBag.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace {

// Seconds between paying and EndLottery, which destroys this object.
constexpr float kPaidWait = 2.5f;

void Show(const engine::Ref<engine::UIPanel>& p) {
    if (engine::UIPanel* panel = p.get()) panel->Show();
}
void Hide(const engine::Ref<engine::UIPanel>& p) {
    if (engine::UIPanel* panel = p.get()) panel->Hide();
}

}  // namespace

void LotteryManager::Start() {
    _moneyManager = PlayerMoneyManager::Instance();
    _inventoryManager = InventoryManager::Instance;
    StartRoutine(Open());
}

// The coin multiplier and the table's chances are worked out before the cards get their listener,
// so the first pick already uses them.
engine::Routine LotteryManager::Open() {
    RefreshMutifier();
    LotteryTable.CalculatePossibility(true);
    for (const auto& c : LotteryCards)
        if (LotteryCard* card = c.get()) card->OnClick.Add(this, &LotteryManager::HandleItemBundleClick);
    Show(LotteryUI);
    PlayerStatusData* status = PlayerStatusData::Instance;
    // Without a player status only the count and the tutorial are left out; the cards already
    // work.
    if (status == nullptr) co_return;
    if (status->LotteryTimes == 0) {
        status->LotteryTimes += 1;
        co_await engine::Wait::Frame();
        if (engine::Button* skip = SkipTutorialButton.get()) {
            // Clears earlier listeners so that one tap runs SkipTutorial once.
            skip->onClick.RemoveAll();
            skip->onClick.Add(this, &LotteryManager::SkipTutorial);
            skip->gameObject()->SetActive(true);
        }
        if (TutorialBannerAni* banner = TutorialBanner.get())
            banner->Show(engine::Localization::Get("Pick Cards for treasures, but watch out for") +
                             " <sprite name=\"guipai\"> !!!",
                         {0.0f, 200.0f, 0.0f});
        co_return;
    }
    status->LotteryTimes += 1;
}

void LotteryManager::SkipTutorial() {
    if (TutorialBannerAni* banner = TutorialBanner.get()) banner->Hide();
    if (engine::Button* skip = SkipTutorialButton.get()) skip->gameObject()->SetActive(false);
}

// Scales coin prizes by how many times CurrentCost the player's money covers: the richer, the
// less. 40000 over 1000 is 40 and gives 0.6, 20 gives 0.8, 8 gives 1.0 and 3 gives 1.2. A value
// right on a limit falls to the poorer side, so exactly 5 gives 1.2. Early levels and a cost of 0
// or less keep 1.0, which also prevents a division by zero.
void LotteryManager::RefreshMutifier() {
    mutifier = 1.0f;
    const PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr || status->CurrentFinishedLevelIndex < 20 || status->CurrentCost <= 0) return;
    const float x = status->CurrentMoney / static_cast<float>(status->CurrentCost);
    mutifier = x > 30.0f ? 0.6f : x > 15.0f ? 0.8f : x > 5.0f ? 1.0f : 1.2f;
    engine::Log::Info("当前金钱/Cost=" + std::to_string(x) + " 金币收益倍数为：" + std::to_string(mutifier));
}

// Sets the front for one of three cases: None is the ghost, with no icon, count or lights; coins
// take a sprite by amount; other kinds take their inventory icon.
void LotteryManager::SetLooks(LotteryCard* card, ItemType type, int count) {
    if (card == nullptr) return;
    if (type == ItemType::None) {
        if (engine::Image* f = card->FrontCard.get()) f->SetSprite(GhostSprite);
        if (engine::Image* i = card->ItemImage.get()) i->gameObject()->SetActive(false);
        if (engine::Text* t = card->ItemCount.get()) t->gameObject()->SetActive(false);
        card->ToggleLights(false);
        return;
    }
    if (type == ItemType::Coin) {
        PlayerMoneyManager* money = _moneyManager.get();
        const std::string sprite =
            money ? (count > CoinTier1BreakPoint ? money->Tier2CoinSprite : money->Tier1CoinSprite) : "";
        // Without a money manager or a sprite name, coins fall back to "CoinBag".
        card->ChangeIconSprite(sprite.empty() ? "CoinBag" : sprite);
        card->ChangeItemCount(std::to_string(count));
        return;
    }
    if (InventoryManager* inventory = _inventoryManager.get())
        if (const Item* item = inventory->GetItem(type)) card->ChangeIconSprite(item->BannerIcon);
    card->ChangeItemCount("x" + std::to_string(count));
}

// Draws a bundle and then one prize inside it. False means no prize, and the caller has to show
// the ghost. Only with `picked` is anything stored for payment; otherwise the draw is just for
// show.
bool LotteryManager::Draw(LotteryCard* card, bool picked) {
    std::shared_ptr<LotteryItemBundle> bundle = LotteryTable.Roll(true);
    // A table that ran dry, or a bundle without prizes, ends the lottery like the ghost.
    if (!bundle || bundle->IsEnd) return false;
    const BundleItemLoot* loot = bundle->BundleLootTable.PickRandomLoot();
    if (loot == nullptr || !loot->item) return false;
    std::shared_ptr<LotteryItem> prize = loot->item;
    // SetUp must come before the kind and count are read, since a prize may settle them there.
    prize->SetUp();
    card->Item = prize;
    const ItemType type = prize->GetItemType();
    if (type == ItemType::None) return false;
    int count = prize->GetCount();
    if (picked) {
        card->StoredItemType = type;
        // The fraction is dropped: 333 coins at 0.6 make 199.8 and pay 199. An Undo from a random
        // prize pays 2 whatever its own count. The stored count is also the one shown, so the card
        // and the payment agree.
        if (type == ItemType::Coin)
            count = static_cast<int>(static_cast<float>(count) * mutifier);
        else if (type == ItemType::Undo && dynamic_cast<RandomLotteryItem*>(prize.get()) != nullptr)
            count = 2;
        card->StoredCount = count;
    }
    SetLooks(card, type, count);
    return true;
}

void LotteryManager::HandleItemBundleClick(LotteryCard* card) {
    if (card == nullptr || _ending) return;
    _currentTime += 1;
    // The ghost bundle stays out of the table for the first SafeTimes picks: with SafeTimes 2 it
    // joins just before the third draw. _addedEnd keeps it from being added again, which would
    // raise its chance.
    if (_currentTime > SafeTimes && !_addedEnd && EndBundle) {
        LotteryTable.AddInExtraItem(EndBundle);
        _addedEnd = true;
    }
    if (!Draw(card, true)) {
        // Storing None is what makes Pay skip this card and EndAll let it fall.
        card->StoredItemType = ItemType::None;
        card->StoredCount = 0;
        SetLooks(card, ItemType::None, 0);
        StartRoutine(EndAll());
        return;
    }
    // Every card taken without the ghost: nothing is left to pick.
    const bool anyLeft = std::any_of(LotteryCards.begin(), LotteryCards.end(), [card](const auto& c) {
        // The clicked card is left out by pointer, because its own Selected and FirstClick change
        // only after this handler returns.
        return c && c.get() != card && c->FirstClick && !c->Selected;
    });
    if (!anyLeft) StartRoutine(EndAll());
}

// Plays the ending in a fixed order. _ending is set before the first wait, so further clicks are
// ignored and a second call returns at once.
engine::Routine LotteryManager::EndAll() {
    if (_ending) co_return;
    _ending = true;
    for (const auto& c : LotteryCards)
        if (LotteryCard* card = c.get()) card->FirstClick = false;
    // The first card's flip time stands for all of them. This wait lets the picked card finish its
    // turn, and by then its click has also marked it Selected.
    const float flip = !LotteryCards.empty() && LotteryCards[0] ? LotteryCards[0]->flipTime : 0.25f;
    co_await engine::Wait::Seconds(flip);
    for (const auto& c : LotteryCards) {
        LotteryCard* card = c.get();
        if (card == nullptr || card->Selected) continue;
        // These cards draw from the same table but store nothing, so they show a plain count
        // without the multiplier and pay nothing.
        if (!Draw(card, false)) SetLooks(card, ItemType::None, 0);
        // Only the picked cards light up: the rest only show what they held.
        card->ToggleLights(false);
        card->TurnOver();
    }
    co_await engine::Wait::Seconds(flip);
    std::vector<engine::Ref<LotteryCard>> falling;
    for (const auto& c : LotteryCards) {
        LotteryCard* card = c.get();
        if (card == nullptr) continue;
        // The cards that pay nothing fall: those not picked and the ghost. Only the paying picks
        // stay up.
        if (!card->Selected || card->StoredItemType == ItemType::None) {
            card->PlayFallAnimation();
            falling.push_back(c);
        }
    }
    float waited = 0.0f;
    // Waits frame by frame instead of in one go, so that a tap can end the falls early.
    while (waited < WaitForFallAnimation) {
        co_await engine::Wait::Frame();
        waited += engine::Time::deltaTime();
        if (engine::Input::GetMouseButtonDown(0)) {
            for (const auto& c : falling)
                if (LotteryCard* card = c.get()) card->PlayFallAnimationEnd();
            break;
        }
    }
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    // The offer appears only when a video is ready to play. Otherwise the lottery goes straight on
    // to the banner and the plain payment.
    if (ads != nullptr && ads->CheckIfAdLoaded(AdType::VIDEO)) {
        Show(DoubleWindow);
        Show(DarkScreen);
        // A callback left by another window must not double this one.
        ads->CleanVideoAdCallBack();
        ads->SetVideoAdCallBack(true, nullptr, nullptr, nullptr,
                                AdAction(this, &LotteryManager::OnFnishVideo));
        // Both ways out of the window set this flag: a finished video and the close button.
        auto closed = [this] { return _doubleWindowClose; };
        co_await engine::Wait::Until(closed);
        co_await engine::Wait::Seconds(RewardTime);
    }
    Show(LotteryBanner);
    co_await engine::Wait::Seconds(EndWaitTime);
    Hide(LotteryUI);
    Pay(true);
    co_await engine::Wait::Seconds(kPaidWait);
    EndLottery();
}

// Pays the picked cards in one sum for each kind. Picks of 600 coins, 1 Hammer and 400 coins give
// 1000 coins and 1 Hammer, or 2000 and 2 when doubled. _paid is set first, so the normal ending
// and quitting can never both pay.
void LotteryManager::Pay(bool withEffects) {
    if (_paid) return;
    _paid = true;
    // Sums by kind, in the order the kinds first turned up.
    std::vector<std::pair<ItemType, int>> sums;
    for (const auto& c : LotteryCards) {
        const LotteryCard* card = c.get();
        if (card == nullptr || !card->Selected || card->StoredItemType == ItemType::None) continue;
        auto it = std::find_if(sums.begin(), sums.end(),
                               [card](const auto& s) { return s.first == card->StoredItemType; });
        if (it == sums.end()) {
            sums.emplace_back(card->StoredItemType, 0);
            it = sums.end() - 1;
        }
        it->second += card->StoredCount * (_doubleOn ? 2 : 1);
    }
    NewCoinBlast* blast =
        PlayerSettingsUI::Instance ? PlayerSettingsUI::Instance->newCoinBlast.get() : nullptr;
    for (const auto& [type, amount] : sums) {
        if (type != ItemType::Coin) {
            // The flying icon is only for show. The boosters are credited below whether or not it
            // plays.
            if (withEffects && JumpItemIconToBag::instance && blast)
                JumpItemIconToBag::instance->JumpIcon(type, amount, blast->transform(), nullptr, false);
            if (InventoryManager* inventory =
                    _inventoryManager ? _inventoryManager.get() : InventoryManager::Instance)
                inventory->ChangeItem(type, amount);
            continue;
        }
        const float coins = static_cast<float>(amount);
        // The amount is captured by value and the money manager looked up when it runs, so the
        // callback does not depend on this object, which may be gone by then.
        auto credit = [coins] {
            if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->AddMoney(coins);
        };
        // Without effects or a blast to carry the callback, the coins are credited at once.
        if (!withEffects || blast == nullptr) {
            credit();
            continue;
        }
        if (engine::Transform* box = boxPos.get()) {
            const engine::Vector3 at = box->position();
            // Takes x and y from the box but keeps the blast's own depth.
            blast->transform()->SetPosition({at.x, at.y, blast->transform()->position().z});
        } else {
            blast->transform()->SetLocalPosition(engine::Vector3::zero());
        }
        blast->Play(credit);
    }
    boxPos.reset();
}

void LotteryManager::OnApplicationQuit() {
    if (_paid) return;
    // Quitting mid-lottery keeps what was picked, at its plain value.
    _doubleOn = false;
    Pay(false);
    // Saving comes after Pay, so that the payment is part of what is stored.
    if (DUtitlity::SaveManager* save = DUtitlity::SaveManager::Instance()) save->SavePlayerData();
}

void LotteryManager::WatchVideo() {
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance) ads->ShowVideo(true);
}

// _doubleOn must be set before the window closes, because closing lets EndAll go on to Pay.
void LotteryManager::OnFnishVideo() {
    _doubleOn = true;
    CloseDoubleWindow();
}

// Also bound to the close button, in which case _doubleOn is left as it is. It passes the same
// callback as EndAll, now with false, to withdraw it.
void LotteryManager::CloseDoubleWindow() {
    _doubleWindowClose = true;
    Hide(DoubleWindow);
    Hide(DarkScreen);
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance)
        ads->SetVideoAdCallBack(false, nullptr, nullptr, nullptr,
                                AdAction(this, &LotteryManager::OnFnishVideo));
}

void LotteryManager::EndLottery() {
    // Listeners are told once, and while this object still exists.
    if (_finished) return;
    _finished = true;
    OnLotteryFinish.Invoke();
    // Each lottery has a canvas of its own.
    engine::GameObject::Destroy(gameObject());
}

// Exposes the tuning values, panels and cards to templates, along with the two button methods of
// the double window.
VI_TEMPLATE_COMPONENT(
    LotteryManager, f.Field("LotteryTable", &LotteryManager::LotteryTable);
    f.Field("SafeTimes", &LotteryManager::SafeTimes); f.Field("EndWaitTime", &LotteryManager::EndWaitTime);
    f.Field("WaitForFallAnimation", &LotteryManager::WaitForFallAnimation);
    f.Field("RewardTime", &LotteryManager::RewardTime); f.Ref("LotteryUI", &LotteryManager::LotteryUI);
    f.Ref("LotteryBanner", &LotteryManager::LotteryBanner);
    f.Ref("DoubleWindow", &LotteryManager::DoubleWindow); f.Ref("DarkScreen", &LotteryManager::DarkScreen);
    f.Ref("TutorialBanner", &LotteryManager::TutorialBanner);
    f.Ref("SkipTutorialButton", &LotteryManager::SkipTutorialButton);
    f.Field("GhostSprite", &LotteryManager::GhostSprite); f.Field("EndBundle", &LotteryManager::EndBundle);
    f.Field("LotteryCards", &LotteryManager::LotteryCards);
    f.Field("CoinTier1BreakPoint", &LotteryManager::CoinTier1BreakPoint);
    f.Ref("boxPos", &LotteryManager::boxPos); f.Method("WatchVideo", &LotteryManager::WatchVideo);
    f.Method("CloseDoubleWindow", &LotteryManager::CloseDoubleWindow););
