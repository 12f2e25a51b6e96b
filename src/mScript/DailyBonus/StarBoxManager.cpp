/*
 * Runs the star box from the landing of a star to the payout. StarFlyFrom launches pending stars,
 * each landing goes through Landed and AddStar into CollectStarNum, and SetBg then picks the
 * filling or the full look. OpenStarBoxWindow copies the drawn reward and shows the tips or the
 * full-box window, depending on the star count. Collect pays from those copies and draws the next
 * reward, while Continue and LetsGo close the tips. Star counts and the next reward live in
 * PlayerStatusData; the open window's copies and the flight count live in this component.
 */
#include "mScript/DailyBonus/StarBoxManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "mScript/DailyBonus/RewardPayout.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Statistic/StatReporter.h"

StarBoxManager* StarBoxManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { StarBoxManager::ResetStatics(); }};

constexpr int kFlyingStars = 3;
constexpr int kMinCoins = 1000;
constexpr int kFreePlays = 2;

void ShowPanel(const engine::Ref<engine::UIPanel>& p) {
    if (engine::UIPanel* panel = p.get()) panel->Show();
}
void HidePanel(const engine::Ref<engine::UIPanel>& p) {
    if (engine::UIPanel* panel = p.get()) panel->Hide();
}
void SetActive(const engine::Ref<engine::Transform>& t, bool on) {
    if (engine::Transform* tr = t.get()) tr->gameObject()->SetActive(on);
}
// Leaves the old picture in place when the inventory or the item is missing.
void SetBanner(const engine::Ref<engine::Image>& image, ItemType type) {
    engine::Image* i = image.get();
    if (i == nullptr || InventoryManager::Instance == nullptr) return;
    if (const Item* item = InventoryManager::Instance->GetItem(type)) i->SetSprite(item->BannerIcon);
}

}  // namespace

void StarBoxManager::ResetStatics() {
    Instance = nullptr;
}

// The first instance to wake holds the static pointer; a later one leaves it alone, and OnDestroy
// clears it only for its holder.
void StarBoxManager::Awake() {
    if (Instance == nullptr) Instance = this;
}

void StarBoxManager::Start() {
    StartRoutine(FirstFrame());
}

engine::Routine StarBoxManager::FirstFrame() {
    co_await engine::Wait::Frame();
    PlayerStatusData* status = PlayerStatusData::Instance;
    // ItemType::None marks a record without a drawn reward. A reward drawn earlier is kept, so
    // starting again does not reroll the box.
    if (status != nullptr && status->starboxRandomItem == ItemType::None) UpdateRewards();
}

void StarBoxManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Draws the next box's booster from a pool that changes after 10, 20 and 30 finished levels, then
// sets its coins. The result waits in the record until a window copies it.
void StarBoxManager::UpdateRewards() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    const int f = status->CurrentFinishedLevelIndex;
    ItemType type = ItemType::ThirtySecond;
    if (f <= 10) {
        // Range leaves out its upper bound, as the table lookups below rely on, so this gives item
        // values 0 to 2.
        type = static_cast<ItemType>(_rng.Range(0, 3));
    } else if (f <= 20) {
        static constexpr ItemType kFour[] = {ItemType::ThirtySecond, ItemType::DoubleCombo,
                                             ItemType::RevealAll, ItemType::Axe};
        type = kFour[_rng.Range(0, 4)];
    } else if (f <= 30) {
        static constexpr ItemType kFive[] = {ItemType::ThirtySecond, ItemType::DoubleCombo,
                                             ItemType::RevealAll, ItemType::Axe, ItemType::Hammer};
        type = kFive[_rng.Range(0, 5)];
    } else {
        // Values 3 and 4 are never given out here. A roll of 4 is redrawn as 5 to 7 and a roll of
        // 3 as 0 to 2, so with even rolls each of the six items comes up 1/8 + 1/24 = 1/6 of the
        // time.
        const int r = _rng.Range(0, 8);
        if (r == 4)
            type = static_cast<ItemType>(5 + _rng.Range(0, 3));
        else if (r == 3)
            type = static_cast<ItemType>(3 - _rng.Range(1, 4));
        else
            type = static_cast<ItemType>(r);
    }
    status->starboxRandomItem = type;
    const int cost = PersistentData::Instance() ? PersistentData::Instance()->MaxLevelCost() : 100;
    // Half the highest level cost, but at least 1000: a cost of 5000 gives 2500, while the
    // fallback of 100 gives 50 and is raised to 1000.
    status->starboxMoneyCount = std::max(cost / 2, kMinCoins);
}

void StarBoxManager::SetClickable(bool on) {
    if (engine::Button* b = openWindowButton.get()) b->SetInteractable(on);
}

void StarBoxManager::OpenStarBoxWindowWithAction(std::function<void()> onclose) {
    // Stored before the window opens, so it is in place whenever the window closes. It replaces an
    // action still waiting.
    OnClose = std::move(onclose);
    OpenStarBoxWindow();
}

void StarBoxManager::OpenStarBoxWindow() {
    if (windowIsOpen) return;
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    SceneTransitor* transitor = SceneTransitor::Instance();
    // Openings inside a level are not reported and leave the first-click flag alone. A missing
    // transitor counts as outside a level.
    if (transitor == nullptr || transitor->CurrentSceneType() != SceneType::LevelType) {
        if (StatReporter::Instance) StatReporter::Instance->EventLog("star-box-open");
        status->NewUserFristClick = false;
    }
    // The window shows and pays these copies, so what the player saw is what Collect hands out.
    MoneyCount = status->starboxMoneyCount;
    RandomItemType = status->starboxRandomItem;
    if (status->CollectStarNum < NeedStarNum) {
        if (engine::Text* t = CoinNumText_tips.get()) t->SetText("x  " + std::to_string(MoneyCount));
        SetBanner(RandomItemImage_tips, RandomItemType);
        ShowPanel(TipsWindow);
        ShowPanel(TipsWindowDrak);
    } else {
        if (engine::Text* t = CoinNumText.get()) t->SetText("x  " + std::to_string(MoneyCount));
        SetBanner(RandomItemImage, RandomItemType);
        ShowPanel(StarBoxWindow);
    }
    ++_opened;
    windowIsOpen = true;
    SetClickable(false);
}

void StarBoxManager::Collect() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    // Only the open full-box window pays, once: a second tap or a box not yet full pays nothing.
    const bool fullOpen = StarBoxWindow && StarBoxWindow->IsVisible();
    if (!windowIsOpen || !fullOpen || status == nullptr || status->CollectStarNum < NeedStarNum) return;
    // Cleared ahead of the payout and the close action, so a Collect reached again from either
    // stops at the guard above, and the action is free to open another window.
    windowIsOpen = false;
    if (StatReporter::Instance) StatReporter::Instance->EventLog("star-box-collect");
    engine::Transform* from = CollectButtonTransform ? CollectButtonTransform.get() : transform();
    reward_payout::ItemsFrom(from, RandomItemType, 1);
    reward_payout::ItemsFrom(from, ItemType::FreePlay, kFreePlays);
    // Subtracts one box's worth instead of zeroing, so surplus stars count towards the next box:
    // 23 stars leave 3 when 20 are needed.
    status->CollectStarNum -= NeedStarNum;
    reward_payout::CoinsFromOrigin(static_cast<float>(MoneyCount));
    HidePanel(StarBoxWindow);
    SetClickable(true);
    SetBg();
    CallOnClose();
    // Overwrites the reward in the record, which is why it comes after the payout.
    UpdateRewards();
}

// Takes the action out and empties OnClose before running it, so each action runs at most once and
// may itself store a new one without losing it. The explicit null is needed because a moved-from
// std::function has no guaranteed state.
void StarBoxManager::CallOnClose() {
    std::function<void()> action = std::move(OnClose);
    OnClose = nullptr;
    if (action) action();
}

void StarBoxManager::Continue() {
    SetClickable(true);
    HidePanel(TipsWindow);
    HidePanel(TipsWindowDrak);
    windowIsOpen = false;
    CallOnClose();
}

// Closes the tips and takes the player to the furthest unlocked level. The window closes even when
// the progress data or the transitor is missing; only the travel is skipped.
void StarBoxManager::LetsGo() {
    SetClickable(true);
    HidePanel(TipsWindow);
    HidePanel(TipsWindowDrak);
    windowIsOpen = false;
    PersistentData* data = PersistentData::Instance();
    SceneTransitor* transitor = SceneTransitor::Instance();
    if (data == nullptr || transitor == nullptr) return;
    auto& areas = data->playerProgresionData.areaList;
    if (areas.empty()) return;
    // Starts from the last area, which stands if none is locked. Otherwise the area before the
    // first locked one is taken: with areas 0 and 1 open and 2 locked, a becomes 1.
    int a = static_cast<int>(areas.size()) - 1;
    for (int i = 0; i < static_cast<int>(areas.size()); ++i)
        if (areas[static_cast<std::size_t>(i)].Locked) {
            a = std::max(i - 1, 0);
            break;
        }
    auto& area = areas[static_cast<std::size_t>(a)];
    // Ends as the number of unlocked levels at the front of the area, so u - 1 is the last of
    // them; with no open level the index is held at 0.
    int u = 0;
    while (u < static_cast<int>(area.levelProgressionDatas.size()) &&
           !area.levelProgressionDatas[static_cast<std::size_t>(u)].Locked)
        ++u;
    area.CurrentLevelIndex = std::max(u - 1, 0);
    // When the map already shows the target area it only moves to the level; otherwise the area is
    // loaded. The level index has been stored by then in both cases.
    if (transitor->CurrentSceneType() == SceneType::AreaType && a == data->GetCurrentAreaIndex() &&
        AreaManager::Instance) {
        AreaManager::Instance->JumpToLevel(std::max(u - 1, 0));
        return;
    }
    transitor->LoadArea(a);
}

// Redraws the button from the stored star count and makes it clickable again. While isHide is set
// it changes nothing, so a hidden button does not reappear when a star lands.
void StarBoxManager::SetBg() {
    if (isHide) return;
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    if (status->CollectStarNum < NeedStarNum) {
        SetActive(FullBg, false);
        SetActive(unFullBg, true);
        if (engine::Text* t = StarCountText.get()) t->SetText(std::to_string(status->CollectStarNum) + "/20");
        if (engine::Image* s = SliderImage.get())
            s->SetFillAmount(
                std::min(static_cast<float>(status->CollectStarNum) / static_cast<float>(NeedStarNum), 1.0f));
    } else {
        SetActive(FullBg, true);
        SetActive(unFullBg, false);
    }
    SetClickable(true);
}

// Adds to the stored count at once and lets the display catch up. The count is not capped, only
// the text and the fill are: 23 stars read 20/20 with a full bar, and the record keeps 23.
void StarBoxManager::AddStar(int Num) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    status->CollectStarNum += Num;
    if (engine::Text* t = StarCountText.get())
        t->SetText(std::to_string(std::min(status->CollectStarNum, 20)) + "/20");
    const float fill =
        std::min(static_cast<float>(status->CollectStarNum) / static_cast<float>(NeedStarNum), 1.0f);
    // The switch to the full look waits for the half-second fill to end; without a slider it
    // happens right away.
    if (engine::Image* s = SliderImage.get())
        engine::UITween::Fill(s, fill, 0.5f).OnComplete(this, [this] { SetBg(); });
    else
        SetBg();
}

void StarBoxManager::HideButton() {
    SetActive(FullBg, false);
    SetActive(unFullBg, false);
}

void StarBoxManager::StarFlyFrom(engine::Vector3 pos) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    engine::RectTransform* end = EndPosition.get();
    if (status == nullptr) return;
    // Launches stop at three, at the number of star images, or when every pending star is already
    // flying. With 2 pending and none in flight, the third pass breaks off.
    for (int k = 0; k < kFlyingStars && k < static_cast<int>(StarImages.size()); ++k) {
        // A star leaves the pending count only when it lands, so a flight cut short keeps it.
        if (status->NewStarNum - _inFlight <= 0) break;
        engine::Image* star = StarImages[static_cast<std::size_t>(k)].get();
        if (star == nullptr) continue;
        // Counted up here and down only in the tween's OnKill, not in Landed, so a flight that is
        // cut short also gives its place back.
        ++_inFlight;
        engine::Ref<engine::Image> ref(star);
        star->transform()->SetPosition(pos);
        star->gameObject()->SetActive(true);
        const engine::Vector3 target = end != nullptr ? end->position() : transform()->position();
        // Each star takes 0.2 seconds longer than the one before, 1.0, 1.2 and 1.4 seconds, so
        // they land one after another.
        engine::Tween::Move(star->transform(), target, 1.0f + 0.2f * static_cast<float>(k))
            .OnComplete(this, [this, ref] { Landed(ref); })
            .OnKill(this, [this] { _inFlight = std::max(_inFlight - 1, 0); });
    }
}

// Moves one star from the pending count to the collected count. The image is hidden first, even if
// the status record is gone.
void StarBoxManager::Landed(engine::Ref<engine::Image> star) {
    if (engine::Image* s = star.get()) s->gameObject()->SetActive(false);
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    status->NewStarNum = std::max(status->NewStarNum - 1, 0);
    AddStar(1);
}

// The quoted names are the keys the template uses for these members, so renaming one means
// changing its data too. isHide is not registered and starts true, as the header sets it.
VI_TEMPLATE_COMPONENT(StarBoxManager, f.Ref("StarBoxWindow", &StarBoxManager::StarBoxWindow);
                      f.Ref("TipsWindow", &StarBoxManager::TipsWindow);
                      f.Ref("TipsWindowDrak", &StarBoxManager::TipsWindowDrak);
                      f.Ref("RandomItemImage", &StarBoxManager::RandomItemImage);
                      f.Ref("RandomItemImage_tips", &StarBoxManager::RandomItemImage_tips);
                      f.Ref("CoinNumText", &StarBoxManager::CoinNumText);
                      f.Ref("CoinNumText_tips", &StarBoxManager::CoinNumText_tips);
                      f.Ref("StarCountText", &StarBoxManager::StarCountText);
                      f.Ref("unFullBg", &StarBoxManager::unFullBg); f.Ref("FullBg", &StarBoxManager::FullBg);
                      f.Ref("SliderImage", &StarBoxManager::SliderImage);
                      f.Field("NeedStarNum", &StarBoxManager::NeedStarNum);
                      f.Ref("openWindowButton", &StarBoxManager::openWindowButton);
                      f.Ref("EndPosition", &StarBoxManager::EndPosition);
                      f.Field("StarImages", &StarBoxManager::StarImages);
                      f.Ref("CollectButtonTransform", &StarBoxManager::CollectButtonTransform);
                      f.Method("OpenStarBoxWindow", &StarBoxManager::OpenStarBoxWindow);
                      f.Method("Collect", &StarBoxManager::Collect);
                      f.Method("Continue", &StarBoxManager::Continue);
                      f.Method("LetsGo", &StarBoxManager::LetsGo););
