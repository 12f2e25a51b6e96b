// The daily tasks' listener, which every taken card calls three times: three live slots and, in the
// new-user period's third day, three lists of ten tasks to look through.
#include <benchmark/benchmark.h>

#include "Task/DailyTaskManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/PlayerData/PlayerStatusData.h"

using namespace engine;
using DUtility::Events::DailyTaskEvent;
using K = DailyTaskEventType;

namespace {

// Fills only what the caller varies; every task made here is active and has the same reward of 100
// coins.
ActiveDailyTaskData Task(K kind, int target, int extra) {
    ActiveDailyTaskData t;
    t.TaskEventType = kind;
    t.TargetToMeet = target;
    t.ExtraData1 = extra;
    t.Rewards = {SingleItem(ItemType::Coin, 100)};
    t.Active = true;
    return t;
}

std::vector<ActiveDailyTaskData> List(int day) {
    const K kinds[] = {K::ClearCard,       K::ClearSpecificSuit, K::ClearSpecificNumber, K::CompleteCombos,
                       K::PlayGame,        K::WinCoin,           K::CollectStar,         K::ReachLevel,
                       K::CompleteInTimes, K::UseWild};
    std::vector<ActiveDailyTaskData> list;
    for (int i = 0; i < 10; ++i) {
        // The index picks both the kind and the extra, which runs from 0 to 3 and round again: the
        // suit task gets 1, the number task 2, and UseWild at index 9 gets 1.
        ActiveDailyTaskData t = Task(kinds[i], 1000000, i % 4);
        t.multiplier = day;
        list.push_back(t);
    }
    return list;
}

void BM_TakenCardEvents(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine::Init({.headless = true, .fixedStep = 1.0 / 64.0});
    auto* status = GameObject::Create("PlayerStatusData")->AddComponent<PlayerStatusData>();
    status->newUserTask = true;
    // Two and a half days back puts now in the middle of the third day, half a day from either
    // edge.
    status->FirstOpenAppTime = Clock::Now().AddDays(-2.5);
    auto* tasks = GameObject::Create("DailyTaskManager")->AddComponent<DailyTaskManager>();
    ::DataNeedToSave& d = tasks->DataNeedToSave;
    // The extra of 11 is one of the ranks sent below, so the number event carries it once in 13
    // iterations.
    d.TypeATaskData = Task(K::ClearSpecificNumber, 1000000, 11);
    d.TypeBTaskData = Task(K::CollectStar, 1000000, 0);
    d.TypeCTaskData = Task(K::UseWild, 1000000, 0);
    d.fisrtDayTasks = List(0);
    d.secondDayTasks = List(1);
    d.thirdDayTasks = List(2);
    Engine::StepFrames(2);  // the manager listens from its first frame
    int rank = 0;
    for (auto _ : state) {
        DailyTaskEvent::Trigger(K::ClearCard, 1, 0);
        // The suit comes from the rank: 0, 4, 8 and 12 give 0, so in 13 iterations suit 0 is sent
        // four times and the others three.
        DailyTaskEvent::Trigger(K::ClearSpecificSuit, 1, rank & 3);
        DailyTaskEvent::Trigger(K::ClearSpecificNumber, 1, rank);
        rank = (rank + 1) % 13;
    }
    // Has to come before Shutdown, since d refers to data inside the manager component.
    benchmark::DoNotOptimize(d.fisrtDayTasks[0].CurrentNumber);
    // An item is one event, so the time reported is for a whole card and the rate counts its three
    // events.
    state.SetItemsProcessed(state.iterations() * 3);
    Engine::Shutdown();
}
BENCHMARK(BM_TakenCardEvents);

}  // namespace
