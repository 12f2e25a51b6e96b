/*
 * Runs the island map: it places the character's jumps between level buttons, opens the level
 * panel, and hands out gifts and timed offers. Start gathers the shared services first, then puts
 * the lottery box on its level and starts the character's routine. A tap goes through JumpToLevel,
 * which ends either in the level panel or in the lottery, and the lottery opens the panel when it
 * finishes. The position in CurrentAreaInfo's level list is the common index for buttons, progress
 * records and _currentCharacterLevelIndex. The gift checks return true when they have put up a
 * popup, and the popup's close callback does the bookkeeping and starts the return step.
 */
#include "mScript/Level/AreaManager.h"

#include <algorithm>

#include "Task/DailyTaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/locale/Localization.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/GamePlay/Character/MainCharacter.h"
#include "mScript/GamePlay/Character/PanScroll.h"
#include "mScript/Level/AreaButtonManager.h"
#include "mScript/Level/Boat.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Lottery/LotteryBoxController.h"
#include "mScript/Lottery/LotteryManager.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Tutorial/InMapTutorial.h"
#include "mScript/UI/CheckListManager.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

AreaManager* AreaManager::Instance = nullptr;

namespace {
// Registers the reset so that the static pointer can be cleared without a live manager.
engine::StaticReset::Registrar s_reset{[] { AreaManager::ResetStatics(); }};

constexpr double kWelfareHours = 8.0;
}  // namespace

void AreaManager::ResetStatics() {
    Instance = nullptr;
}

void AreaManager::Awake() {
    if (Instance == nullptr) {
        Instance = this;
    } else {
        // The later one stays: only the first is the screen's controller.
        engine::Log::Warning("Duplicate area manager");
    }
}

// The sales elements are hidden and their countdown stopped along with the island. Instance is
// cleared just by its owner, so destroying a duplicate leaves the first manager reachable.
void AreaManager::OnDestroy() {
    if (SalesPackageManager* sales = SalesPackageManager::Instance) {
        for (auto* element : {&sales->SalesElement, &sales->SalesElement2, &sales->SalesElement3})
            if (*element) (*element)->gameObject()->SetActive(false);
        sales->StopCounting();
    }
    if (Instance == this) Instance = nullptr;
}

void AreaManager::Start() {
    _sceneTransitorRef = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
    _dResourceManageRef = engine::Ref<DUtility::DResourceManager>(DUtility::DResourceManager::Instance);
    _persistentDataRef = engine::Ref<PersistentData>(PersistentData::Instance());
    if (_dResourceManageRef) {
        _levelSelectUI = engine::Ref<LevelSelectUI>(_dResourceManageRef->GetLevelSelect());
        // A character already bound by the template takes precedence over the resource manager's
        // one.
        if (!MainCharacter) MainCharacter = _dResourceManageRef->MainCharacter;
    }
    // This has to follow the lookup above, or a character found there would not be followed.
    if (Vcam && MainCharacter) Vcam->Follow = engine::Ref<engine::Transform>(MainCharacter->transform());
    if (MainCharacter) MainCharacter->OnClick.Add(this, &AreaManager::HandleHeadClick);
    if (PlayerStatusData::Instance) PlayerStatusData::Instance->UpdateMercyLimit();
    // Box placement needs CurrentAreaInfo and the buttons; if either is absent, _lootBoxIndex is
    // left unchanged and no level leads to the lottery by this call.
    PrepareLotteryBox();
    _chain = StartRoutine(PrepCharacterCo());
    _started = true;
    if (AreaButtonManager && CurrentAreaInfo) {
        const auto& buttons = AreaButtonManager->buttons;
        // The label is the level's own levelIndex, not its position on the island. The loop stops
        // at the shorter list, so surplus buttons keep their text.
        for (std::size_t i = 0; i < buttons.size() && i < CurrentAreaInfo->LevelInfos.size(); ++i)
            if (buttons[i] && CurrentAreaInfo->LevelInfos[i])
                buttons[i]->SetLevelText(CurrentAreaInfo->LevelInfos[i]->levelIndex);
    }
    // The post-level interstitial's cover never stays over the island.
    if (DailyTaskManager::Instance && DailyTaskManager::Instance->QuanPinAD)
        DailyTaskManager::Instance->QuanPinAD->Hide(true);
}

int AreaManager::ButtonCount() const {
    return AreaButtonManager ? static_cast<int>(AreaButtonManager->buttons.size()) : 0;
}

// A bad index or an empty button slot gives the zero vector, so callers that need a real place
// must check the range first.
engine::Vector3 AreaManager::ButtonPosition(int index) const {
    if (index < 0 || index >= ButtonCount()) return {};
    const auto& b = AreaButtonManager->buttons[static_cast<std::size_t>(index)];
    return b ? b->transform()->position() : engine::Vector3{};
}

// Finds the level whose levelIndex equals the lottery's current one, but stores its position in
// the list, because jumps compare positions. If level 23 is the third entry, _lootBoxIndex becomes
// 2. The search stops at the first match.
void AreaManager::PrepareLotteryBox() {
    const LotteryBoxController* lottery = engine::GameObject::FindObjectOfType<LotteryBoxController>();
    if (lottery == nullptr || CurrentAreaInfo == nullptr) return;
    const int n = std::min(ButtonCount(), static_cast<int>(CurrentAreaInfo->LevelInfos.size()));
    for (int i = 0; i < n; ++i) {
        const auto& level = CurrentAreaInfo->LevelInfos[static_cast<std::size_t>(i)];
        if (!level || level->levelIndex != lottery->CurrentLotteryIndex) continue;
        if (LootBoxImage) {
            LootBoxImage->gameObject()->SetActive(true);
            // The box sits 10 units above the button so that it does not cover it.
            LootBoxImage->SetPosition(ButtonPosition(i) + engine::Vector3(0.0f, 10.0f, 0.0f));
        }
        _lootBoxIndex = i;
        return;
    }
}

// Handles a tap on a level button or on the character's head. Input is blocked through
// InMapTutorial and jumping is set until the action ends; both are undone on each path past the
// range check, so a new early return has to do the same.
void AreaManager::JumpToLevel(int index) {
    if (index < 0 || index >= ButtonCount() || CurrentAreaInfo == nullptr ||
        index >= static_cast<int>(CurrentAreaInfo->LevelInfos.size())) {
        engine::Log::Warning("No level button " + std::to_string(index) + " on this island");
        return;
    }
    jumping = true;
    InMapTutorial::Block(true);
    // The character already stands here, so there is no jump and the result is shown directly.
    if (index == _currentCharacterLevelIndex) {
        jumping = false;
        if (index == _lootBoxIndex) {
            InMapTutorial::Block(false);
            StartRoutine(CreateLotteryCanvas(index));
            // Clearing the index makes the box a one-time stop: the next tap on this level opens
            // the panel.
            _lootBoxIndex = -1;
        } else if (_levelSelectUI && _persistentDataRef) {
            _levelSelectUI->Open(CurrentAreaInfo->LevelInfos[static_cast<std::size_t>(index)].get(), index,
                                 &_persistentDataRef->GetLevelProgressionOfCurrentAreaWithIndex(index),
                                 false);
        } else {
            engine::Log::Info("empty level ui");
        }
        InMapTutorial::Block(false);
        return;
    }
    // Head taps are ignored while the character is in the air, since they would start a second
    // jump request from the old position.
    _processUserHead = false;
    // Runs when the jump ends, which may be after the island is gone, so it holds a Ref and checks
    // it instead of capturing a bare pointer.
    auto landed = [self = engine::Ref<AreaManager>(this), index] {
        if (!self) return;
        self->jumping = false;
        self->_processUserHead = true;
        if (index == self->_lootBoxIndex) {
            InMapTutorial::Block(false);
            self->StartRoutine(self->CreateLotteryCanvas(index));
            self->_lootBoxIndex = -1;
        } else {
            // Recorded on the direct path alone; a landing on the lottery box goes to OpenLevel
            // later, from the lottery's finish handler.
            if (PlayerStatusData::Instance) PlayerStatusData::Instance->PlayerClickLevelIndex = index;
            self->OpenLevel(index);
        }
        InMapTutorial::Block(false);
    };
    // Without a character the landing step runs right away, so levels can still be opened.
    if (!MainCharacter) {
        landed();
        return;
    }
    MainCharacter->DoJump(ButtonPosition(index), landed);
}

// The position is stored before the checks, so it follows the character even when no panel can be
// shown. JumpToLevel relies on it to tell a repeated tap from a move.
void AreaManager::OpenLevel(int index) {
    _currentCharacterLevelIndex = index;
    if (!_levelSelectUI) {
        engine::Log::Info("empty level ui");
        return;
    }
    if (CurrentAreaInfo == nullptr || index < 0 ||
        index >= static_cast<int>(CurrentAreaInfo->LevelInfos.size()) || !_persistentDataRef)
        return;
    _levelSelectUI->Open(CurrentAreaInfo->LevelInfos[static_cast<std::size_t>(index)].get(), index,
                         &_persistentDataRef->GetLevelProgressionOfCurrentAreaWithIndex(index), false);
}

// Plays the lottery in front of the level: the box is updated, the canvas is created from the
// "daily" bundle, and the level opens when the lottery reports its end. If the bundle does not
// load, nothing is instantiated, and the level opens directly unless a LotteryManager already
// exists.
engine::Routine AreaManager::CreateLotteryCanvas(int index) {
    if (auto* lottery = engine::GameObject::FindObjectOfType<LotteryBoxController>()) lottery->UpdateNewBox();
    auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile("daily", false);
    if (bundle) engine::Templates::Instantiate("lotterycanvas");
    // The new canvas gets a frame to come up before its manager is searched for.
    co_await engine::Wait::Frame();
    _lotteryManager = engine::Ref<LotteryManager>(engine::GameObject::FindObjectOfType<LotteryManager>());
    if (_lotteryManager) {
        _lotteryManager->boxPos = LootBoxImage;
        // The finish handler is registered with this object as its owner and opens the level that
        // the character landed on; the box image is hidden afterwards.
        _lotteryManager->OnLotteryFinish.Add(this, [this, index] {
            OpenLevel(index);
            if (LootBoxImage) LootBoxImage->gameObject()->SetActive(false);
        });
    } else {
        // No lottery to play: the level opens as it would after one.
        OpenLevel(index);
    }
    // The bundle is released last, after the canvas has been created from it.
    if (bundle) bundle->Unload(false);
}

// Enters the level itself, unlike OpenLevel, which just shows its panel. A bad index or a missing
// service makes the call do nothing.
void AreaManager::LoadLevel(int index) {
    if (!_sceneTransitorRef || CurrentAreaInfo == nullptr || index < 0 ||
        index >= static_cast<int>(CurrentAreaInfo->LevelInfos.size()))
        return;
    _sceneTransitorRef->LoadLevel(CurrentAreaInfo->LevelInfos[static_cast<std::size_t>(index)].get(), index,
                                  false);
}

void AreaManager::QuitToWorld() {
    if (_sceneTransitorRef) _sceneTransitorRef->LoadCurrentWorld(PlayerEndGameSelection::Normal);
}

// A head tap counts as a tap on the level under the character, so it takes the no-jump path of
// JumpToLevel.
void AreaManager::HandleHeadClick() {
    if (_processUserHead) JumpToLevel(_currentCharacterLevelIndex);
}

// The cost belongs to the level index in the progress data, not to the button the character stands
// on. 0 stands for "no such level", so it cannot be told apart from a free one.
int AreaManager::getCurrentCost() {
    if (!_persistentDataRef || CurrentAreaInfo == nullptr) return 0;
    const int i = _persistentDataRef->GetCurrentLevelIndex();
    if (i < 0 || i >= static_cast<int>(CurrentAreaInfo->LevelInfos.size())) return 0;
    return CurrentAreaInfo->LevelInfos[static_cast<std::size_t>(i)]->cost;
}

// Following and panning exclude each other: both would move the view, so one is switched off as
// the other is switched on.
void AreaManager::ToggleVCam(bool value) {
    if (Vcam) Vcam->SetEnabled(value);
    if (PanScroll) PanScroll->PanEnabled = !value;
}

// Moves the camera just far enough to keep the character within kFollowX and kFollowY of its
// centre. A character kFollowX + 3 to the right shifts the camera by 3; one inside the band leaves
// it still. Each axis is handled by itself and z is kept.
void AreaManager::CameraFollow() {
    engine::Camera* cam = PanScroll && PanScroll->camera ? PanScroll->camera.get() : engine::Camera::main();
    if (cam == nullptr || !MainCharacter) return;
    const engine::Vector3 c = MainCharacter->transform()->position();
    engine::Vector3 p = cam->transform()->position();
    if (c.x - p.x > kFollowX)
        p.x = c.x - kFollowX;
    else if (c.x - p.x < -kFollowX)
        p.x = c.x + kFollowX;
    if (c.y - p.y > kFollowY)
        p.y = c.y - kFollowY;
    else if (c.y - p.y < -kFollowY)
        p.y = c.y + kFollowY;
    cam->transform()->SetPosition(p);
    // The pan limits are applied after the move, so near the island's edge the character may end
    // up outside the band.
    if (PanScroll) PanScroll->LockIn();
}

// Runs the action one frame later; an empty function is accepted.
engine::Routine AreaManager::DelayNull(std::function<void()> action) {
    co_await engine::Wait::Frame();
    if (action) action();
}

// Shows at most one gift per call, with the mercy check first. The enter-game status is used up by
// either branch, so the user saver gift is tried once per entry, even if its conditions turn out
// not to hold.
bool AreaManager::CheckFreeGifts() {
    if (!_persistentDataRef) return false;
    const int level = _persistentDataRef->GetCurrentLevelIndex();
    if (CheckMercyGift(level)) {
        _persistentDataRef->SetEnterGameStatus(false);
        return true;
    }
    if (_persistentDataRef->EnterGameStatus()) {
        _persistentDataRef->SetEnterGameStatus(false);
        return CheckUserSaverGift(level);
    }
    return false;
}

// Tries the stage rewards for levels 5, 10 and 20 first, then the gift for players short of coins.
// True means a popup is open, and its callback continues with the return step; on false the caller
// has to go on by itself.
bool AreaManager::CheckMercyGift(int level) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    PersistentData* progress = _persistentDataRef.get();
    if (status == nullptr || progress == nullptr) return false;
    const LevelInfo* played = _sceneTransitorRef ? _sceneTransitorRef->CurrentLevelInfo : nullptr;
    ProgressionData& record = progress->playerProgresionData;
    // Gives null for an area or level that the record lacks. The pointer refers into the live
    // record, so it must not be kept beyond this call.
    auto levelRecord = [&](int area, int index) -> const LevelProgressionData* {
        if (area < 0 || area >= static_cast<int>(record.areaList.size())) return nullptr;
        const auto& levels = record.areaList[static_cast<std::size_t>(area)].levelProgressionDatas;
        if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
        return &levels[static_cast<std::size_t>(index)];
    };
    // The flag is a pointer to member, which lets one loop test and set a different bool for each
    // stage.
    struct Stage {
        bool PlayerStatusData::*flag;
        int levelIndex;
        int wonArea, wonLevel, freshArea, freshLevel;
        int coins;
        std::vector<SingleItem> items;
    };
    // The won and fresh pairs count from 0 within an area. Level 5 is area 0, record 4, and the
    // level after it is record 5. Level 20 is record 19 and the last of its area here, so its next
    // level is area 1, record 0.
    const Stage stages[] = {
        {&PlayerStatusData::ReceivedNewPlayerGift5,
         5,
         0,
         4,
         0,
         5,
         2000,
         {{ItemType::Undo, 3}, {ItemType::FreePlay, 1}}},
        {&PlayerStatusData::ReceivedNewPlayerGift10,
         10,
         0,
         9,
         0,
         10,
         5000,
         {{ItemType::FreePlay, 2}, {ItemType::WildCard, 1}}},
        {&PlayerStatusData::ReceivedNewPlayerGift20,
         20,
         0,
         19,
         1,
         0,
         10000,
         {{ItemType::FreePlay, 3}, {ItemType::WildCard, 1}, {ItemType::ChainLightning, 1}}},
    };
    for (const Stage& s : stages) {
        if (played == nullptr || status->*s.flag || played->levelIndex != s.levelIndex ||
            status->CurrentFinishedLevelIndex != s.levelIndex)
            continue;
        const LevelProgressionData* won = levelRecord(s.wonArea, s.wonLevel);
        const LevelProgressionData* fresh = levelRecord(s.freshArea, s.freshLevel);
        // The reward is for the first win with the following level still unplayed. A replay raises
        // WinningTimes to 2, and one try at the next level raises TotalPlayTimes above 0; both
        // rule it out.
        if (won == nullptr || fresh == nullptr || won->WinningTimes != 1 || fresh->TotalPlayTimes != 0)
            continue;
        CheckListManager* popup = CheckListManager::Instance;
        // The flag is still unset at this point, so a missing popup does not use up the reward.
        if (popup == nullptr) return false;
        const auto flag = s.flag;
        // The stage table is local and gone by the time the popup closes, so the callback takes
        // its own copies.
        const auto items = s.items;
        // The gift counts as given once it is paid, on close with its items: quitting with it
        // open keeps it for the next arrival.
        popup->ShowStageReward(
            s.coins, s.items, played->levelIndex,
            [self = engine::Ref<AreaManager>(this), flag, items, level] {
                // This half belongs to the player and runs even if the island has been destroyed;
                // the return step below needs the manager to be alive.
                if (PlayerStatusData::Instance) PlayerStatusData::Instance->*flag = true;
                if (InventoryManager::Instance)
                    for (const SingleItem& i : items)
                        InventoryManager::Instance->ChangeItem(i.ItemType, i.Count);
                if (self) self->StartRoutine(self->WaitSeconds(kReturnWait, self->ReturnStep(level)));
            });
        return true;
    }
    TimeRecorder& timer = status->Recorder;
    // All three must hold: gifts left under the limit, fewer than 10000 coins, and at least one
    // MercyGift token.
    if (status->TimesReceivedMercyGift < status->TotalTimesForMercyGift && status->CurrentMoney < 10000.0f &&
        timer.GetToken(TimeToken::MercyGift, 0) >= 1) {
        CheckListManager* popup = CheckListManager::Instance;
        if (popup == nullptr) return false;
        const std::string description =
            engine::Text::Format(engine::Localization::Get("FiveFree1"), 20000, 5);
        // The description's 20000 and 5 repeat the item list, and the callback adds the 5 free
        // plays again by number, so a change of amount has to be made in all three places.
        popup->ShowItem(
            {{ItemType::Coin, 20000}, {ItemType::FreePlay, 5}}, description,
            engine::Localization::Get("Free Gift"),
            [self = engine::Ref<AreaManager>(this), level] {
                // The status is fetched anew because the popup can close long after this function
                // has returned.
                PlayerStatusData* s = PlayerStatusData::Instance;
                if (s == nullptr) return;
                s->TimesReceivedMercyGift += 1;
                if (InventoryManager::Instance) InventoryManager::Instance->ChangeItem(ItemType::FreePlay, 5);
                if (self) self->StartRoutine(self->WaitSeconds(kReturnWait, self->ReturnStep(level)));
                // Setting the token to 0 makes the gift wait until a new one is earned.
                s->Recorder.ChangeToken(TimeToken::MercyGift, 0);
            },
            true, true, 0);
        return true;
    }
    return false;
}

// Helps a player who enters the game without enough coins for the level at hand. With a cost of
// 400, anyone holding under 400 gets 2000 coins and 5 free plays; holding exactly 400 is enough to
// be refused.
bool AreaManager::CheckUserSaverGift(int level) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr || CurrentAreaInfo == nullptr || level < 0 ||
        level >= static_cast<int>(CurrentAreaInfo->LevelInfos.size()))
        return false;
    const int cost = CurrentAreaInfo->LevelInfos[static_cast<std::size_t>(level)]->cost;
    if (status->TimesReceivedUserSaverGift >= status->TotalTimesForUserSaverGift ||
        status->CurrentMoney >= static_cast<float>(cost) ||
        status->Recorder.GetToken(TimeToken::UserSaverGift, 0) < 1)
        return false;
    CheckListManager* popup = CheckListManager::Instance;
    if (popup == nullptr) return false;
    popup->ShowItem(
        {{ItemType::Coin, cost * 5}, {ItemType::FreePlay, 5}},
        engine::Localization::Get("Thanks for your playing"), engine::Localization::Get("Free Gift"),
        [self = engine::Ref<AreaManager>(this), level, cost] {
            PlayerStatusData* s = PlayerStatusData::Instance;
            if (s == nullptr) return;
            // Coins are paid here, on close, from the captured cost, so a later change of level
            // does not alter the amount shown.
            if (PlayerMoneyManager* money = PlayerMoneyManager::Instance())
                money->AddMoney(static_cast<float>(cost * 5));
            s->TimesReceivedUserSaverGift += 1;
            if (InventoryManager::Instance) InventoryManager::Instance->ChangeItem(ItemType::FreePlay, 5);
            if (self) self->StartRoutine(self->WaitSeconds(kReturnWait, self->ReturnStep(level)));
            s->Recorder.ChangeToken(TimeToken::UserSaverGift, 0);
        },
        false, false, 0);
    return true;
}

// Starts one timed offer, picked at random from those whose token count is above 5. The number
// finished must be at least 39, and above 60 for offer 0. With 50 finished and just
// DiscountLightningToken at 6, the list is {1} and the lightning offer starts.
bool AreaManager::CheckWelfareTime(int finished) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return false;
    TimeRecorder& timer = status->Recorder;
    if (finished <= 38 || timer.WelfareTimeToken <= 0) return false;
    std::vector<int> candidates;
    if (finished > 60 && timer.AddCardInSamePriceToken > 5) candidates.push_back(0);
    if (timer.DiscountLightningToken > 5) candidates.push_back(1);
    if (timer.DiscountWildToken > 5) candidates.push_back(2);
    if (timer.AddCardVideoToken > 5) candidates.push_back(3);
    const engine::DateTime now = engine::Clock::Now();
    if (candidates.empty() || (now - status->AddCardSamePriceStartTime).TotalHours() < kWelfareHours)
        return false;
    const int pick =
        candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    // The pushed numbers are the case labels, so the two have to be changed together. The chosen
    // offer gets its start time and loses its tokens, while the others keep theirs for a later
    // draw.
    switch (pick) {
        case 0:
            status->AddCardSamePriceStartTime = now;
            timer.AddCardInSamePriceToken = 0;
            break;
        case 1:
            status->DiscountLightningStartTime = now;
            timer.DiscountLightningToken = 0;
            break;
        case 2:
            status->DiscountWildStartTime = now;
            timer.DiscountWildToken = 0;
            break;
        default:
            status->AddCardVideoStartTime = now;
            timer.AddCardVideoToken = 0;
            break;
    }
    // Using up this token keeps the next call from starting another offer until it is positive
    // again.
    timer.WelfareTimeToken = 0;
    return true;
}

// Brings the banner in line with the offer running now; it starts none itself, so it can be called
// repeatedly. isWelfareTimeTime is updated even without a settings UI.
void AreaManager::ShowWelfareTime() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    PlayerSettingsUI* settings = PlayerSettingsUI::Instance;
    if (status == nullptr) return;
    // One rule for the banner, the ticker and the level table.
    const int running = PlayerSettingsUI::RunningWelfareOffer(*status, engine::Clock::Now());
    if (running < 0) {
        if (settings) settings->HideWelfareTimeBanner(false);
        isWelfareTimeTime = false;
        return;
    }
    // The offer number indexes both the logo list and the text key list, so their order in the
    // template must match it. Each list is checked separately, as they may differ in length.
    const std::size_t k = static_cast<std::size_t>(running);
    if (settings)
        settings->ShowWelfareTimeBanner(
            k < WelfareTimeLogoSprites.size() ? WelfareTimeLogoSprites[k] : "",
            engine::Localization::Get(k < WelfareTimeTextKeys.size() ? WelfareTimeTextKeys[k] : ""));
    isWelfareTimeTime = true;
}

// Templates find fields and click handlers by these strings, so renaming one here breaks the
// templates that use it.
VI_TEMPLATE_COMPONENT(AreaManager, f.Ref("AreaButtonManager", &AreaManager::AreaButtonManager);
                      f.Ref("MainCharacter", &AreaManager::MainCharacter);
                      f.Ref("LootBoxImage", &AreaManager::LootBoxImage); f.Ref("Vcam", &AreaManager::Vcam);
                      f.Ref("PanScroll", &AreaManager::PanScroll); f.Ref("boat", &AreaManager::boat);
                      f.Field("WelfareTimeLogoSprites", &AreaManager::WelfareTimeLogoSprites);
                      f.Field("WelfareTimeTextKeys", &AreaManager::WelfareTimeTextKeys);
                      f.Method("HandleHeadClick", &AreaManager::HandleHeadClick);
                      f.Method("QuitToWorld", &AreaManager::QuitToWorld););
