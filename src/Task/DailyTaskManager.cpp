/*
 * Runs the three daily task slots, the three-day new-user tasks and the interstitial with its
 * overlay. SetNewTask rebuilds the pools, draws a kind and copies its template into the slot's
 * record; a once-a-second routine retires unfinished tasks past their deadline, and OnDEvent adds
 * play progress to the matching tasks. Task records and draw tokens live in DataNeedToSave, while
 * the has-task flags and cooldown times sit in the player status. Awake has to claim the instance
 * first, since Start does nothing on a duplicate.
 */
#include "Task/DailyTaskManager.h"

#include <cmath>
#include <cstdio>

#include "Scripts/AdManagerWrapper.h"
#include "Task/DailyTaskUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/panel/UIButton.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/DUtility/Events/EventRegister.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"

using DUtility::Events::DailyTaskEvent;
using DUtility::Events::EventRegister;

DailyTaskManager* DailyTaskManager::Instance = nullptr;

namespace {

// The comma expression calls Register while this constant is initialised; the bool exists only to
// give that call a place to run.
const bool kRegistered = (engine::StaticReset::Register(&DailyTaskManager::ResetStatics), true);

// The kinds each slot may draw, in the order its pool is built.
constexpr DailyTaskEventType kPoolA[] = {
    DailyTaskEventType::ClearCard, DailyTaskEventType::PlayGame, DailyTaskEventType::PlayGameInCurrentIsland,
    DailyTaskEventType::WinCoin, DailyTaskEventType::ClearSpecificNumber};
// Each kind's template must name the same slot as its pool, or CheckDailyTask leaves it out.
// Moving a kind between these arrays means changing its template too.
constexpr DailyTaskEventType kPoolB[] = {DailyTaskEventType::WinGameInCurrentIsland,
                                         DailyTaskEventType::CollectStar};
// Both kinds have a ten-minute cooldown, so this pool is empty for a while when both were drawn
// shortly before.
constexpr DailyTaskEventType kPoolC[] = {DailyTaskEventType::UseWild, DailyTaskEventType::UseLightning};

constexpr GeneralDailyTaskType kSlots[] = {GeneralDailyTaskType::EasyTask, GeneralDailyTaskType::HarderTask,
                                           GeneralDailyTaskType::PayingTask};

}  // namespace

void DailyTaskManager::ResetStatics() {
    Instance = nullptr;
}

// ---- lifecycle ----

void DailyTaskManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate DailyTaskManager");
        // Tells Start to do nothing, in case it still runs on this object before the destruction
        // takes effect.
        _destroyed = true;
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    _currentCanvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void DailyTaskManager::Start() {
    if (_destroyed) return;
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status != nullptr && !status->ShownDailyTask) NeedCheckFreeGifts = true;
    OnDailyTaskButton();
    // OnDestroy removes the same object and method pair; the two must stay matched, or the
    // switcher would keep a handler for a destroyed manager.
    if (SceneTransitor* transitor = Singleton<SceneTransitor>::Instance())
        transitor->OnSceneTransition.Add(this, &DailyTaskManager::HandleSceneChange);
    _countingCoroutne = StartRoutine(StartCounting());
    EventRegister::DEventStartListening<DailyTaskEvent>(this);
    StartRoutine(BadgeRefresh());
}

void DailyTaskManager::OnDestroy() {
    // A duplicate never subscribed, so it must leave the listeners and the static pointer of the
    // real manager alone.
    if (Instance != this) return;
    EventRegister::DEventStopListening<DailyTaskEvent>(this);
    if (SceneTransitor* transitor = Singleton<SceneTransitor>::Instance())
        transitor->OnSceneTransition.Remove(this, &DailyTaskManager::HandleSceneChange);
    Instance = nullptr;
}

// ---- slots ----

ActiveDailyTaskData& DailyTaskManager::SlotData(GeneralDailyTaskType type) {
    switch (type) {
        case GeneralDailyTaskType::HarderTask:
            return DataNeedToSave.TypeBTaskData;
        case GeneralDailyTaskType::PayingTask:
            return DataNeedToSave.TypeCTaskData;
        // EasyTask and any unknown value share slot A, so there is a record to return a reference
        // to in every case.
        default:
            return DataNeedToSave.TypeATaskData;
    }
}

void DailyTaskManager::SetHasTask(GeneralDailyTaskType type, bool has) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    // Without a player record the flag is dropped.
    if (status == nullptr) return;
    switch (type) {
        case GeneralDailyTaskType::EasyTask:
            status->hasATask = has;
            break;
        case GeneralDailyTaskType::HarderTask:
            status->hasBTask = has;
            break;
        case GeneralDailyTaskType::PayingTask:
            status->hasCTask = has;
            break;
    }
}

std::vector<DailyTaskEventType>& DailyTaskManager::SlotPool(GeneralDailyTaskType type) {
    switch (type) {
        case GeneralDailyTaskType::HarderTask:
            return _typeBList;
        case GeneralDailyTaskType::PayingTask:
            return _typeCList;
        default:
            return _typeAList;
    }
}

// Null when the slot has no card assigned or the type is unknown, so callers have to check.
DailyTaskUI* DailyTaskManager::SlotUI(GeneralDailyTaskType type) const {
    switch (type) {
        case GeneralDailyTaskType::EasyTask:
            return TypeAUI.get();
        case GeneralDailyTaskType::HarderTask:
            return TypeBUI.get();
        case GeneralDailyTaskType::PayingTask:
            return TypeCUI.get();
    }
    return nullptr;
}

// ---- pools, tokens and draws ----

void DailyTaskManager::RefreshAllToken() {
    static constexpr DailyTaskEventType kDrawable[] = {
        DailyTaskEventType::ClearCard,
        DailyTaskEventType::PlayGame,
        DailyTaskEventType::PlayGameInCurrentIsland,
        DailyTaskEventType::WinCoin,
        DailyTaskEventType::ClearSpecificNumber,
        DailyTaskEventType::ClearSpecificSuit,
        DailyTaskEventType::WinGameInCurrentIsland,
        DailyTaskEventType::CollectStar,
        DailyTaskEventType::UseWild,
        DailyTaskEventType::UseLightning,
    };
    // A kind with no token entry counts as used up in CheckDailyTask, so a kind added to a pool
    // has to be listed above as well.
    for (DailyTaskEventType kind : kDrawable)
        DataNeedToSave.TokenDict[kind] = 100;
    // Kinds that had run out of tokens can be drawn again, so the pools are rebuilt at once.
    RePopularList();
}

void DailyTaskManager::RePopularList() {
    // Clearing first keeps each kind in its pool at most once, however often the pools are
    // rebuilt.
    _typeAList.clear();
    _typeBList.clear();
    _typeCList.clear();
    for (DailyTaskEventType kind : kPoolA)
        CheckDailyTask(_typeAList, kind);
    for (DailyTaskEventType kind : kPoolB)
        CheckDailyTask(_typeBList, kind);
    for (DailyTaskEventType kind : kPoolC)
        CheckDailyTask(_typeCList, kind);
}

void DailyTaskManager::CheckDailyTask(std::vector<DailyTaskEventType>& listToChange,
                                      DailyTaskEventType eventToCheck) {
    auto token = DataNeedToSave.TokenDict.find(eventToCheck);
    // Looked up with find, because operator[] would add a zero entry to the saved tokens. These
    // tests come before the template test, so a kind that is spent or cooling down logs no
    // warning.
    if (token == DataNeedToSave.TokenDict.end() || token->second <= 0 || !CheakIntervalTime(eventToCheck))
        return;
    // A kind the slot could not fill from its template never enters the pool.
    const GeneralDailyTaskType slot = &listToChange == &_typeBList   ? GeneralDailyTaskType::HarderTask
                                      : &listToChange == &_typeCList ? GeneralDailyTaskType::PayingTask
                                                                     : GeneralDailyTaskType::EasyTask;
    const DailyTaskBase* base = GetDailyBase(eventToCheck);
    if (base == nullptr || base->GeneralTaskType != slot) {
        // The insert succeeds only the first time for a kind, so a bad template is logged once
        // although the pools are rebuilt at every draw.
        if (_warnedTemplates.insert(eventToCheck).second)
            engine::Log::Warning(std::string(base == nullptr
                                                 ? "No daily task template for kind "
                                                 : "The daily task template names another slot: kind ") +
                                 std::to_string(static_cast<int>(eventToCheck)));
        return;
    }
    listToChange.push_back(eventToCheck);
}

// Only wild and lightning have a cooldown, and it must be exceeded: 10.0 minutes after the last
// draw is refused, 10.5 is allowed. Without a player record nothing is held back.
bool DailyTaskManager::CheakIntervalTime(DailyTaskEventType eventToCheck) const {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return true;
    const engine::DateTime now = engine::Clock::Now();
    if (eventToCheck == DailyTaskEventType::UseWild)
        return (now - status->WildTaskTime).TotalMinutes() > 10.0;
    if (eventToCheck == DailyTaskEventType::UseLightning)
        return (now - status->LightningTaskTime).TotalMinutes() > 10.0;
    return true;
}

// Stores the start of the cooldown that CheakIntervalTime measures; kinds without one are ignored.
void DailyTaskManager::SetTaskTime(DailyTaskEventType eventToCheck, engine::DateTime time) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    if (eventToCheck == DailyTaskEventType::UseWild) status->WildTaskTime = time;
    if (eventToCheck == DailyTaskEventType::UseLightning) status->LightningTaskTime = time;
}

void DailyTaskManager::SetNewTask(GeneralDailyTaskType type) {
    // Tokens and cooldowns change with time, so a pool built earlier may be out of date.
    RePopularList();
    std::vector<DailyTaskEventType>& pool = SlotPool(type);
    // With nothing to draw the slot keeps its old record, and no token or cooldown is spent.
    if (pool.empty()) return;
    // The upper bound is exclusive: with five kinds the call is Range(0, 5) and gives an index
    // from 0 to 4.
    const DailyTaskEventType kind =
        pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    // The cooldown runs from the draw, not from the end of the task.
    if (type == GeneralDailyTaskType::PayingTask) SetTaskTime(kind, engine::Clock::Now());
    // A kind enters the pool only with at least one token, so the count cannot fall below zero
    // here.
    --DataNeedToSave.TokenDict[kind];
    ActiveDailyTaskData& record = SlotData(type);
    record.Active = true;
    // The lookup cannot return null, because CheckDailyTask let only kinds with a template into
    // the pool.
    SetActiveData(record, *GetDailyBase(kind));
}

// The first match wins, so a second template of the same kind is never used. The pointer leads
// into DailyTaskBases and holds only while that vector is unchanged.
const DailyTaskBase* DailyTaskManager::GetDailyBase(DailyTaskEventType eventType) const {
    for (const DailyTaskBase& base : DailyTaskBases)
        if (base.TaskEventType == eventType) return &base;
    return nullptr;
}

void DailyTaskManager::SetActiveData(ActiveDailyTaskData& data, const DailyTaskBase& baseData) {
    // The + 1 makes EndRange reachable: a range of 1 to 3 calls Range(1, 4) and gives 1, 2 or 3.
    // Both the target and the time allowed are scaled by this number.
    data.multiplier = engine::Random::Range(baseData.StartRange, baseData.EndRange + 1);
    // Copies: what the slot writes into its entries never reaches the template.
    data.Rewards = baseData.Rewards;
    // The amount of a level-cost entry is fixed at the draw, so what is shown and paid never
    // depends on whether the window was opened.
    if (PersistentData* progress = Singleton<PersistentData>::Instance()) {
        // Has to follow the copy of the rewards. With a multipleCost of 2 and a highest level cost
        // of 500 the Count becomes 1000; an entry with 0 keeps the template's Count.
        for (SingleItem& entry : data.Rewards)
            if (entry.multipleCost != 0) entry.Count = entry.multipleCost * progress->MaxLevelCost();
    }
    data.TaskEventType = baseData.TaskEventType;
    data.GeneralTaskType = baseData.GeneralTaskType;
    data.DisplayingNumber = 0;
    data.CurrentNumber = 0;
    data.ExtraData1 = 0;
    // The cast drops part hours: 1.5 hours per unit with a multiplier of 3 is 4.5, so the deadline
    // lies 4 hours ahead.
    const int hours = static_cast<int>(baseData.TargetTime * static_cast<float>(data.multiplier));
    data.TargetTime = engine::Clock::Now().AddHours(hours);
    // Ten per unit with a multiplier of 3 asks for 30. The rewards stay per unit, so whoever shows
    // or pays them has to apply the multiplier.
    data.TargetToMeet = data.multiplier * baseData.TargetToMeet;
    if (data.TaskEventType == DailyTaskEventType::ClearSpecificNumber) {
        // Ace, Jack or Queen.
        const int r = engine::Random::Range(0, 3);
        // Maps 0, 1 and 2 to 0, 10 and 11, since ranks are counted from 0 at the ace.
        data.ExtraData1 = r == 0 ? 0 : r + 9;
    } else if (data.TaskEventType == DailyTaskEventType::ClearSpecificSuit) {
        data.ExtraData1 = engine::Random::Range(0, 3);
    }
}

// ---- deadlines ----

engine::Routine DailyTaskManager::StartCounting() {
    while (true) {
        // Checked before the first wait, so a task that ran out while the game was closed does not
        // stay live for another second.
        CheckDeadlines();
        co_await engine::Wait::Seconds(1.0f);
    }
}

void DailyTaskManager::CheckDeadlines() {
    // One reading of the clock serves all slots, so they are judged at the same moment.
    const engine::DateTime now = engine::Clock::Now();
    for (GeneralDailyTaskType slot : kSlots) {
        ActiveDailyTaskData& task = SlotData(slot);
        if (!task.Active) continue;
        const engine::TimeSpan left = task.TargetTime - now;
        // A task that reached its target is never retired, however late.
        if (left.Ticks() <= 0 && task.CurrentNumber < task.TargetToMeet) {
            // From here on OnDEvent passes the task over, so late progress can no longer complete
            // it.
            task.Active = false;
            task.NeedChange = true;
        }
        // Also called for a task retired just now and for a finished one past its deadline, so
        // SetTimer receives spans of zero or less.
        if (DailyTaskUI* ui = SlotUI(slot)) ui->SetTimer(left);
    }
}

// ---- progress ----

void DailyTaskManager::OnDEvent(DailyTaskEvent dailyTaskEvent) {
    for (ActiveDailyTaskData* task :
         {&DataNeedToSave.TypeATaskData, &DataNeedToSave.TypeBTaskData, &DataNeedToSave.TypeCTaskData}) {
        // A daily slot needs an exact match of the parameter: an event with 10 moves a Jack task,
        // one with 11 does not. Kinds without a parameter store 0, so their events must carry 0
        // too. The count is not capped at the target.
        if (task->TaskEventType == dailyTaskEvent.EventType && task->Active &&
            task->ExtraData1 == dailyTaskEvent.ExtraData)
            task->CurrentNumber += dailyTaskEvent.GrowAmount;
    }
    // The daily slots are already updated, so one event can move a daily task and a new-user task
    // together.
    if (!InNewUserPeriod()) return;
    const double d = NewUserDays();
    if (d >= 3.0) return;
    auto count = [&dailyTaskEvent](std::vector<ActiveDailyTaskData>& list) {
        for (ActiveDailyTaskData& task : list) {
            if (task.TaskEventType != dailyTaskEvent.EventType || !task.Active) continue;
            switch (task.TaskEventType) {
                case DailyTaskEventType::ReachLevel:
                case DailyTaskEventType::CompleteCombos:
                    // The parameter is a minimum for these kinds: a task set to 5 accepts an event
                    // with 7 and refuses one with 4.
                    if (dailyTaskEvent.ExtraData >= task.ExtraData1)
                        task.CurrentNumber += dailyTaskEvent.GrowAmount;
                    break;
                case DailyTaskEventType::TotalStars:
                    // The event carries the whole total for this kind, so it replaces the count;
                    // adding it would count earlier stars again.
                    task.CurrentNumber = dailyTaskEvent.GrowAmount;
                    break;
                case DailyTaskEventType::CompleteInTimes:
                    // Here the parameter is a maximum: a task set to 60 accepts 45 and 60 and
                    // refuses 61.
                    if (task.ExtraData1 >= dailyTaskEvent.ExtraData)
                        task.CurrentNumber += dailyTaskEvent.GrowAmount;
                    break;
                default:
                    if (dailyTaskEvent.ExtraData == task.ExtraData1)
                        task.CurrentNumber += dailyTaskEvent.GrowAmount;
                    break;
            }
        }
    };
    count(DataNeedToSave.fisrtDayTasks);
    // Days open one after another and earlier ones keep counting: at 1.5 days the first two lists
    // count, at 2.5 all three, and from 3.0 on none.
    if (d > 1.0) count(DataNeedToSave.secondDayTasks);
    if (d > 2.0) count(DataNeedToSave.thirdDayTasks);
}

// ---- the new-user period ----

bool DailyTaskManager::InNewUserPeriod() {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    return status != nullptr && status->newUserTask && !status->newUserTaskOver;
}

double DailyTaskManager::NewUserDays() {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    // Zero also stands for a player without new-user tasks, so callers ask InNewUserPeriod first
    // to tell that from the very start of the period.
    if (status == nullptr || !status->newUserTask) return 0.0;
    return (engine::Clock::Now() - status->FirstOpenAppTime).TotalDays();
}

std::string DailyTaskManager::NewUserTimeLeft(engine::DateTime start, engine::DateTime now) {
    const engine::TimeSpan left = (start + engine::TimeSpan::FromDays(3)) - now;
    if (left.Ticks() <= 0) return "00:00:00";
    char buf[32];
    // Whole days are folded into the hours: 2 days and 05:07:09 left is shown as 53:07:09, and the
    // full three days as 72:00:00.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", left.Days() * 24 + left.Hours(), left.Minutes(),
                  left.Seconds());
    return buf;
}

namespace {

bool AnyFinished(const std::vector<ActiveDailyTaskData>& list) {
    // A task whose reward was taken is no longer Active and stops counting. An empty list gives
    // false.
    for (const ActiveDailyTaskData& task : list)
        if (task.Active && task.CurrentNumber >= task.TargetToMeet) return true;
    return false;
}

}  // namespace

// Looks at the records and not at the clock, so an uncollected reward still counts after the three
// days are over.
bool DailyTaskManager::HaveNewUserReward() const {
    return HaveNewUserReward1() || HaveNewUserReward2() || HaveNewUserReward3();
}
bool DailyTaskManager::HaveNewUserReward1() const {
    return AnyFinished(DataNeedToSave.fisrtDayTasks);
}
bool DailyTaskManager::HaveNewUserReward2() const {
    return AnyFinished(DataNeedToSave.secondDayTasks);
}
bool DailyTaskManager::HaveNewUserReward3() const {
    return AnyFinished(DataNeedToSave.thirdDayTasks);
}

// ---- the post-level interstitial ----

namespace {

// Does nothing without a reporter. The level is added only on request, and only when there is a
// player record to read it from.
void Report(const char* event, const std::string& where, bool withLevel = false) {
    if (StatReporter::Instance == nullptr) return;
    StatFields fields;
    fields.where = where;
    if (withLevel && PlayerStatusData::Instance != nullptr)
        fields.cur_level = std::to_string(PlayerStatusData::Instance->CurrentFinishedLevelIndex);
    StatReporter::Instance->EventLog(event, fields);
}

// False while there is no wrapper. The load check waits for the SDK's answer, so this should not
// be polled every frame.
bool InterstitialReady() {
    return AdManagerWrapper::Instance != nullptr &&
           AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::FULLSCREEN);
}

}  // namespace

void DailyTaskManager::ShowFullScreenAd(std::string where, std::function<void()> callback,
                                        std::function<void()> succeed) {
    // The coroutine takes its arguments by value and keeps them across its waits; references to
    // the caller's locals would dangle once this function returns.
    StartRoutine(ShowQuanPinAD(std::move(where), std::move(callback), std::move(succeed)));
}

engine::Routine DailyTaskManager::ShowQuanPinAD(std::string where, std::function<void()> callback,
                                                std::function<void()> succeed) {
    // With no ad loaded the continuation runs at once, with neither the overlay nor the one-second
    // wait.
    if (!InterstitialReady()) {
        Report("screen-ad-unavailable", where);
        if (callback) callback();
        co_return;
    }
    // The overlay is created on first use and kept under this object, so it survives scene changes
    // with it. Only a new overlay costs the extra frame.
    if (!QuanPinAD) {
        engine::GameObject* overlay = engine::Templates::Instantiate(kQuanPinADTemplate, transform());
        if (overlay != nullptr)
            QuanPinAD = engine::Ref<engine::UIPanel>(overlay->GetComponent<engine::UIPanel>());
        if (!QuanPinAD) engine::Log::Warning(std::string("No panel in template ") + kQuanPinADTemplate);
        co_await engine::Wait::Frame();
    }
    // A missing panel only costs the overlay; the ad is still requested.
    if (QuanPinAD) QuanPinAD->Show();
    co_await engine::Wait::Seconds(1.0f);
    // The answer from before the wait may no longer hold after a second, so the SDK is asked
    // again.
    if (!InterstitialReady()) {
        // The overlay stays: the continuation hides it.
        Report("screen-ad-unavailable", where);
        if (callback) callback();
        co_return;
    }
    if (SalesPackageManager::Instance != nullptr) SalesPackageManager::Instance->needShowSale = false;
    // Means that a loaded ad is about to be requested, not that it was shown. It runs before the
    // continuation.
    if (succeed) succeed();
    // Set before either wait is started, because RunPendingAd does nothing while it is false.
    runAd = true;
    // Not null here: InterstitialReady has just checked it and no wait lies between.
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    // Removes the close callback of an earlier show, which would otherwise start a second wait
    // holding an old continuation. Interstitial callbacks of other features are removed as well.
    ads->CleanFullScreenAdCallBack();
    // Only the dismissal matters here. The action belongs to this manager, so it is skipped once
    // the manager is destroyed, and it starts a routine so that a frame passes between the close
    // and the continuation.
    ads->SetFullScreenAdCallBack(true, nullptr, nullptr,
                                 AdAction(this, [this, callback] { StartRoutine(RunAfterFrame(callback)); }),
                                 nullptr);
    // The fallback when no close is reported: a close that comes in time lets RunAfterFrame go
    // first, otherwise the continuation runs after two seconds.
    StartRoutine(RunAfterTwoSeconds(callback));
    Report("screen-ad-show", where, true);
    // Inside the 30-s gap this shows nothing and no close comes: the 2-s wait goes on.
    ads->ShowFS();
}

engine::Routine DailyTaskManager::RunAfterFrame(std::function<void()> callback) {
    co_await engine::Wait::Frame();
    RunPendingAd(callback);
}

engine::Routine DailyTaskManager::RunAfterTwoSeconds(std::function<void()> callback) {
    co_await engine::Wait::Seconds(2.0f);
    RunPendingAd(callback);
}

// The first of the two waits to get here runs the continuation.
void DailyTaskManager::RunPendingAd(const std::function<void()>& callback) {
    if (!runAd) return;
    // Cleared before the callback runs, so a callback that leads to another ad can set the flag
    // again without losing it afterwards.
    runAd = false;
    if (callback) callback();
}

void DailyTaskManager::CloseQuanPinAD() {
    // Hides the overlay without destroying it, so the next ad reuses it. Before the first ad there
    // is none and nothing happens.
    if (QuanPinAD) QuanPinAD->Hide(true);
}

using K = DailyTaskEventType;
VI_TEMPLATE_ENUM(DailyTaskEventType, {"ClearCard", K::ClearCard}, {"PlayGame", K::PlayGame},
                 {"WinCoin", K::WinCoin}, {"ClearSpecificNumber", K::ClearSpecificNumber},
                 {"ClearSpecificSuit", K::ClearSpecificSuit},
                 {"PlayGameInCurrentIsland", K::PlayGameInCurrentIsland},
                 {"WinGameInCurrentIsland", K::WinGameInCurrentIsland}, {"CollectStar", K::CollectStar},
                 {"UseWild", K::UseWild}, {"UseLightning", K::UseLightning}, {"UseSunning", K::UseSunning},
                 {"CompleteInTimes", K::CompleteInTimes}, {"ReachLevel", K::ReachLevel},
                 {"CompleteCombos", K::CompleteCombos}, {"TotalStars", K::TotalStars},
                 {"ThreeStars", K::ThreeStars});
// A template's slot name ends up in GeneralTaskType, which CheckDailyTask compares with the slot
// of the pool being filled.
VI_TEMPLATE_ENUM(GeneralDailyTaskType, {"EasyTask", GeneralDailyTaskType::EasyTask},
                 {"HarderTask", GeneralDailyTaskType::HarderTask},
                 {"PayingTask", GeneralDailyTaskType::PayingTask});

// StartRange must not exceed EndRange, since the draw takes its multiplier from Range(StartRange,
// EndRange + 1).
VI_TEMPLATE_RECORD(DailyTaskBase, f.Field("TaskEventType", &DailyTaskBase::TaskEventType);
                   f.Field("GeneralTaskType", &DailyTaskBase::GeneralTaskType);
                   f.Field("TargetToMeet", &DailyTaskBase::TargetToMeet);
                   f.Field("TargetTime", &DailyTaskBase::TargetTime);
                   f.Field("Rewards", &DailyTaskBase::Rewards);
                   f.Field("StartRange", &DailyTaskBase::StartRange);
                   f.Field("EndRange", &DailyTaskBase::EndRange););
// The authored tasks start with no deadline; the pick tokens start as the record's code gives them.
VI_TEMPLATE_RECORD(ActiveDailyTaskData, using T = ActiveDailyTaskData;
                   f.Field("TaskEventType", &T::TaskEventType);
                   f.Field("GeneralTaskType", &T::GeneralTaskType); f.Field("multiplier", &T::multiplier);
                   f.Field("TargetToMeet", &T::TargetToMeet);
                   f.Field("DisplayingNumber", &T::DisplayingNumber);
                   f.Field("CurrentNumber", &T::CurrentNumber); f.Field("ExtraData1", &T::ExtraData1);
                   f.Field("Rewards", &T::Rewards); f.Field("Active", &T::Active);
                   f.Field("NeedChange", &T::NeedChange););
VI_TEMPLATE_RECORD(DataNeedToSave, using D = ::DataNeedToSave; f.Field("TypeATaskData", &D::TypeATaskData);
                   f.Field("TypeBTaskData", &D::TypeBTaskData); f.Field("TypeCTaskData", &D::TypeCTaskData);
                   f.Field("fisrtDayTasks", &D::fisrtDayTasks); f.Field("secondDayTasks", &D::secondDayTasks);
                   f.Field("thirdDayTasks", &D::thirdDayTasks););

// Binds the authored data, the object references and the window methods by name. DataNeedToSave is
// only a starting state: draws, deadlines and progress then change it in place.
VI_TEMPLATE_COMPONENT(
    DailyTaskManager, using M = DailyTaskManager; f.Field("DataNeedToSave", &M::DataNeedToSave);
    f.Field("DailyTaskBases", &M::DailyTaskBases); f.Ref("DarkScreenElement", &M::DarkScreenElement);
    f.Ref("SignImage", &M::SignImage); f.Ref("signAnimation", &M::signAnimation);
    f.Ref("CoinBanner", &M::CoinBanner); f.Ref("CoinBannerText", &M::CoinBannerText);
    f.Field("StartingLevel", &M::StartingLevel); f.Ref("DailyTaskUIButton", &M::DailyTaskUIButton);
    f.Ref("DailyTaskLockImage", &M::DailyTaskLockImage); f.Field("purpleBtnSp", &M::purpleBtnSp);
    f.Method("OpenDailyTaskWindow", &M::OpenDailyTaskWindow);
    f.Method("CloseDailyTaskWindow", &M::CloseDailyTaskWindow);
    f.Method("OpenNewUserDailyTaskWindow", &M::OpenNewUserDailyTaskWindow););
