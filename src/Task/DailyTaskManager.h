#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Task/DailyTaskBase.h"
#include "Task/DataNeedToSave.h"
#include "Task/GeneralDailyTaskType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/util/DateTime.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/DUtility/Events/DeventListener.h"
#include "mScript/Level/PlayerEndGameSelection.h"
#include "mScript/Level/SceneType.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
class Transform;
class UIButton;
struct Sprite;
}  // namespace engine

class DailyTaskUI;
class SignAnimation;

// The daily and new-user tasks: their records and save record, the slots' pools and draws, the
// deadlines and the new day, progress from play, the collection of rewards with the level-end check,
// the map window and button, and the post-level interstitial, which lives here so it goes on while
// the level scene is left. One object of the boot scene, kept across scene changes.
class DailyTaskManager : public engine::Component,
                         public DUtility::Events::DeventListener<DUtility::Events::DailyTaskEvent> {
  public:
    static DailyTaskManager* Instance;

    // The map's daily-task window (made on first opening) and its three cards.
    engine::Ref<engine::UIPanel> DailyTasWindowElement;
    engine::Ref<DailyTaskUI> TypeAUI;
    engine::Ref<DailyTaskUI> TypeBUI;
    engine::Ref<DailyTaskUI> TypeCUI;
    // The new-user task window (made on first opening).
    engine::Ref<engine::UIPanel> NewUserDailyTasWindowElement;
    // Behind both windows.
    engine::Ref<engine::UIPanel> DarkScreenElement;
    // "No video available" (made on first need).
    engine::Ref<engine::UIPanel> NoAdElement;
    // The map button's attention badge.
    engine::Ref<engine::Transform> SignImage;
    engine::Ref<SignAnimation> signAnimation;
    // The banner that shows the coins of a collection and rises.
    engine::Ref<engine::Transform> CoinBanner;
    engine::Ref<engine::Text> CoinBannerText;
    // The daily-task window's close button.
    engine::Ref<engine::Button> DailyTaskCloseBtn;
    // Daily tasks open once the finished-level index is above this.
    int StartingLevel = 8;
    ::DataNeedToSave DataNeedToSave;
    // One template per kind a pool can hold.
    std::vector<DailyTaskBase> DailyTaskBases;
    // The pools of slots A, B and C, rebuilt before each use.
    std::vector<DailyTaskEventType> _typeAList;
    std::vector<DailyTaskEventType> _typeBList;
    std::vector<DailyTaskEventType> _typeCList;
    // The map's daily-task button and its lock.
    engine::Ref<engine::UIButton> DailyTaskUIButton;
    engine::Ref<engine::Transform> DailyTaskLockImage;

    static constexpr const char* kQuanPinADTemplate = "UI - QuanPingAD";
    // The overlay before a post-level interstitial: made on first need, then reused.
    engine::Ref<engine::UIPanel> QuanPinAD;
    engine::Ref<engine::Canvas> _currentCanvas;
    // The scene to load after the level-end check.
    PlayerEndGameSelection _endSelection = PlayerEndGameSelection::Normal;
    bool _endSelectionSet = false;
    // A doubled collection is under way: both collect buttons are ignored.
    bool _collecting = false;
    // The collection's rewarded-video callback is registered.
    bool _registered = false;
    engine::RoutineHandle _countingCoroutne;
    // The slot being collected.
    GeneralDailyTaskType _userSelection = GeneralDailyTaskType::EasyTask;
    // The island's free-gift check waits for the level-end check while the introduction is due.
    bool NeedCheckFreeGifts = false;
    // Finished slots waiting for their confirmation, in the order their cards finished.
    std::optional<std::vector<GeneralDailyTaskType>> tempList;
    // Called once when the daily-task window next closes.
    std::function<void()> OnClose;
    // The collect confirmation (made on first need) and its parts.
    engine::Ref<engine::UIPanel> ConfirmationUIElement;
    engine::Ref<engine::Text> CollectTestText;
    const engine::Sprite* purpleBtnSp = nullptr;
    engine::Ref<engine::Image> videoBtnImg;
    engine::Ref<engine::Image> x2;
    // The level-end check waits for a confirmation to close; the collection takes its in-level path.
    bool InlevelCheck = false;
    // A continuation is pending after an interstitial was requested.
    bool runAd = false;

    static constexpr const char* kDailyTaskWindowTemplate = "DailyTaskWindow";
    static constexpr const char* kConfirmationTemplate = "ConfirmationCanvas";
    static constexpr const char* kNoAdTemplate = "UIE - NoAdElement";
    static constexpr const char* kNewUserWindowTemplate = "NewUserDailyTaskWindow";

    // ---- records and the new day ----

    // The daily tasks' new day: the pick tokens of the drawable kinds go back to 100.
    void RefreshAllToken();
    void RePopularList();
    // Appends the kind to the pool when it has tokens and may be drawn now.
    void CheckDailyTask(std::vector<DailyTaskEventType>& listToChange, DailyTaskEventType eventToCheck);
    // The 10-minute rule of the booster kinds.
    bool CheakIntervalTime(DailyTaskEventType eventToCheck) const;
    void SetTaskTime(DailyTaskEventType eventToCheck, engine::DateTime time);
    // Draws a new task into the slot's record; an empty pool changes nothing.
    void SetNewTask(GeneralDailyTaskType type);
    const DailyTaskBase* GetDailyBase(DailyTaskEventType eventType) const;
    void SetActiveData(ActiveDailyTaskData& data, const DailyTaskBase& baseData);
    // The deadline ticker: retires tasks whose deadline passed before their target.
    engine::Routine StartCounting();

    ActiveDailyTaskData& SlotData(GeneralDailyTaskType type);
    // The slot's hasATask, hasBTask or hasCTask of the player record.
    static void SetHasTask(GeneralDailyTaskType type, bool has);
    std::vector<DailyTaskEventType>& SlotPool(GeneralDailyTaskType type);
    DailyTaskUI* SlotUI(GeneralDailyTaskType type) const;

    // ---- progress ----

    void OnDEvent(DUtility::Events::DailyTaskEvent dailyTaskEvent) override;

    // ---- rewards ----

    void ColelctRewardA();
    void CollectRewardB();
    void CollectRewardC();
    void ShowConfirmationWindow();
    void CollectRewardWithoutAd();
    void CollectRewardWithAd();
    void CollectWithAdCallback();
    engine::Routine PreCollectWithAddCallbackCo(bool withAd);
    void CollectRewardInConfirmation(bool withAd);
    engine::Routine Collect(GeneralDailyTaskType type, int multiplier);
    void CloseConfirmationWindow();
    engine::Routine CheckTask();
    bool IsUIShow(GeneralDailyTaskType generalDailyTask) const;
    // The level-end task check, started by the table on itself.
    engine::Routine CheakRewadinLevel();
    void SetAfterClose(PlayerEndGameSelection selection);
    void CloseReally();
    // After a level: shows the post-level interstitial when the counters call for one, then CloseReally.
    void ApplyInterstitialRule();
    // The slot's first reward entry times its multiplier: the amount the confirmation shows.
    int ShownAmount(GeneralDailyTaskType type);
    // A slot being paid (its coins not landed, or its card not turned yet) takes no second collection.
    bool IsBeingCollected(GeneralDailyTaskType type) const;

    // ---- the map window and button ----

    void OpenDailyTaskWindow();
    void OpenDailyTaskWindowWithAction(std::function<void()> onClose);
    void CloseDailyTaskWindow();
    void OnShow(bool istest);
    engine::Routine CheckAndRefresh(DailyTaskUI* ui, GeneralDailyTaskType slot, bool isTest);
    void GrowTo(DailyTaskUI* ui, ActiveDailyTaskData& taskData);
    engine::Routine SwapOrHideTask(GeneralDailyTaskType taskType, bool shake);
    void GoToNewesetLevel();
    // Sets the newest island's level index to its newest level and gives both; false without progress.
    bool SetNewestLevel(int& areaIndex, int& levelIndex);
    void ToggleDailyTaskUIButton(bool Toggle);
    void ChangeTheSign();
    bool CheckSignStatus(const ActiveDailyTaskData& taskData) const;
    void HandleSceneChange(SceneType newSceneType);
    void ResetUI();

    // ---- new-user tasks ----

    bool HaveNewUserReward() const;
    bool HaveNewUserReward1() const;
    bool HaveNewUserReward2() const;
    bool HaveNewUserReward3() const;
    void OpenNewUserDailyTaskWindow();
    void CloseNewUserDailyTaskWindowClick();
    void CloseNewUserDailyTaskWindow();
    // Days since the new-user period began, with fraction; 0 before it began.
    static double NewUserDays();
    // The period has begun and not been ended by the return chain.
    static bool InNewUserPeriod();
    // The period's time left from its start: total hours, minutes and seconds, each of at least two
    // digits; "00:00:00" once it has run out.
    static std::string NewUserTimeLeft(engine::DateTime start, engine::DateTime now);
    // The shared coin burst plays from `from` (its own depth kept); the coins are added as the first
    // one lands. Without a burst they are added at once.
    static void PayCoinsFrom(engine::Transform* from, int coins);

    // ---- the post-level interstitial ----

    // Starts ShowQuanPinAD and returns at once.
    void ShowFullScreenAd(std::string where, std::function<void()> callback, std::function<void()> succeed);
    // Covers the screen for 1 s, shows an interstitial, and runs callback exactly once: one frame
    // after the ad is closed, or 2 s after the show when no close comes (also when nothing is
    // shown). succeed runs only when an interstitial is about to be shown.
    engine::Routine ShowQuanPinAD(std::string where, std::function<void()> callback,
                                  std::function<void()> succeed);
    // Hides the overlay at once when it exists.
    void CloseQuanPinAD();

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine RunAfterFrame(std::function<void()> callback);
    engine::Routine RunAfterTwoSeconds(std::function<void()> callback);
    void RunPendingAd(const std::function<void()>& callback);

    void CheckDeadlines();
    engine::Routine BadgeRefresh();
    engine::Routine AttachCameraCo();
    engine::Routine ShowConfirmationNextFrame();
    engine::Routine CollectWithAdCo();
    engine::Routine ShowNoAdNextFrame();
    engine::Routine OpenDailyTaskWindowNextFrame();
    engine::Routine OpenNewUserWindowNextFrame();
    engine::Routine PayOnFirstCoin(std::vector<SingleItem> rewards, int multiplier);
    void MakeConfirmation();
    void OpenConfirmation();
    void OnDailyTaskButton();

    // Kinds already warned about for a missing or wrong template.
    std::set<DailyTaskEventType> _warnedTemplates;
    // The confirmation was just made and shows next frame.
    bool _confirmationPending = false;
    // Slots whose collection has begun and whose card has not turned yet.
    std::set<GeneralDailyTaskType> _paying;
    bool _destroyed = false;
};
