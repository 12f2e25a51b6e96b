/*
 * Gives daily-task tests short builders for templates and running tasks, plus switches that steer
 * which task the manager can draw. It adds to the boot fixture, and the helpers that reach the
 * manager or the player status need a booted game, as they dereference the live instances. A test
 * typically boots, installs templates with UseBases, narrows the draw with OnlyKind or sets the
 * new-user period, and then lets the manager work.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "Task/DailyTaskManager.h"
#include "engine/util/Clock.h"
#include "tests/game/foundation/BootFixture.h"

// A booted game whose daily-task manager draws from templates the test gives.
class TaskTest : public BootTest {
  protected:
    TaskTest() = default;
    explicit TaskTest(engine::test::HarnessOptions options) : BootTest(options) {}

    static DailyTaskManager& Manager() { return *DailyTaskManager::Instance; }

    // The defaults describe a task with target 5, 4 hours, 40 coins and a range of 1 to 1, so a
    // test names just the values it is about.
    static DailyTaskBase Base(DailyTaskEventType kind, GeneralDailyTaskType slot, int target = 5,
                              float hours = 4.0f,
                              std::vector<SingleItem> rewards = {SingleItem(ItemType::Coin, 40)},
                              int from = 1, int to = 1) {
        DailyTaskBase b;
        b.TaskEventType = kind;
        b.GeneralTaskType = slot;
        b.TargetToMeet = target;
        b.TargetTime = hours;
        b.Rewards = std::move(rewards);
        b.StartRange = from;
        b.EndRange = to;
        return b;
    }

    // One template for every kind a pool can hold, each on its own slot.
    static std::vector<DailyTaskBase> AllBases() {
        using K = DailyTaskEventType;
        using S = GeneralDailyTaskType;
        // Nine templates result: five easy, two harder and two paying.
        std::vector<DailyTaskBase> bases;
        for (K k :
             {K::ClearCard, K::PlayGame, K::PlayGameInCurrentIsland, K::WinCoin, K::ClearSpecificNumber})
            bases.push_back(Base(k, S::EasyTask));
        for (K k : {K::WinGameInCurrentIsland, K::CollectStar})
            bases.push_back(Base(k, S::HarderTask));
        for (K k : {K::UseWild, K::UseLightning})
            bases.push_back(Base(k, S::PayingTask));
        return bases;
    }

    // Replaces the whole list; templates loaded at boot are gone afterwards.
    static void UseBases(std::vector<DailyTaskBase> bases) { Manager().DailyTaskBases = std::move(bases); }

    // Only `kind` may be drawn: every other kind is out of tokens.
    static void OnlyKind(DailyTaskEventType kind) {
        // Changes entries already in the dictionary and adds none, so a kind without an entry
        // stays without one.
        for (auto& [k, tokens] : Manager().DataNeedToSave.TokenDict)
            tokens = k == kind ? 100 : 0;
    }

    // A new player whose period began `days` ago.
    static void NewUserSince(double days) {
        Status().newUserTask = true;
        Status().newUserTaskOver = false;
        // Fractions work too: 0.5 puts the start twelve hours back. The two flags above mark the
        // period as running and not yet over.
        Status().FirstOpenAppTime = engine::Clock::Now().AddDays(-days);
    }

    // Builds a task directly, without a draw. `day` lands in multiplier and `extra` in ExtraData1;
    // fields not set here keep the defaults of ActiveDailyTaskData.
    static ActiveDailyTaskData Task(DailyTaskEventType kind, int target, int extra = 0, int day = 0,
                                    std::vector<SingleItem> rewards = {SingleItem(ItemType::Coin, 100)}) {
        ActiveDailyTaskData t;
        t.TaskEventType = kind;
        t.TargetToMeet = target;
        t.ExtraData1 = extra;
        t.multiplier = day;
        t.Rewards = std::move(rewards);
        t.Active = true;
        return t;
    }
};
