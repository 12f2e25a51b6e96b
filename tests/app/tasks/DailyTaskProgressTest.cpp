/*
 * Checks how game events move the counters of the slot tasks and of the new player's three day
 * lists. The tests put records straight into the manager's data, send an event through
 * DailyTaskEvent::Trigger, and read the counters right after, with no frame in between. Slot tasks
 * match on kind and parameter, while some new-player kinds treat the parameter as a threshold.
 * Counting does not stop at the target; the numbers may run past it.
 */
#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"

namespace {

using DUtility::Events::DailyTaskEvent;
using K = DailyTaskEventType;
using S = GeneralDailyTaskType;

class ProgressTest : public TaskTest {
  protected:
    void SetUp() override {
        TaskTest::SetUp();
        Boot();
        Step();  // the manager listens from its first frame
        UseBases(AllBases());
    }
    ::DataNeedToSave& Data() { return Manager().DataNeedToSave; }
};

TEST_F(ProgressTest, SlotTasksGrowForTheirKindAndParameterWhileLive) {
    struct Case {
        const char* name;
        K kind;
        int extra;
        bool active;
        int current;
        DailyTaskEvent event;
        int want;
    };
    // Kind and parameter must both match: a task for 11 grows on an event with 11 and not on one
    // with 10. Growth is added as sent, 100 plus 350 giving 450, and a full task of 5 still goes
    // to 6.
    const Case cases[] = {
        {"queens for a queen", K::ClearSpecificNumber, 11, true, 0, {K::ClearSpecificNumber, 1, 11}, 1},
        {"queens for a jack", K::ClearSpecificNumber, 11, true, 0, {K::ClearSpecificNumber, 1, 10}, 0},
        {"another kind", K::ClearCard, 0, true, 0, {K::PlayGame, 1, 0}, 0},
        {"retired", K::ClearCard, 0, false, 4, {K::ClearCard, 1, 0}, 4},
        {"past its target", K::ClearCard, 0, true, 5, {K::ClearCard, 1, 0}, 6},
        {"coins counted in one event", K::WinCoin, 0, true, 100, {K::WinCoin, 350, 0}, 450},
        {"a win without stars", K::CollectStar, 0, true, 2, {K::CollectStar, 0, 0}, 2},
        {"three stars", K::CollectStar, 0, true, 2, {K::CollectStar, 3, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CollectStar belongs to slot B and the other kinds here to slot A. The reference points
        // at the live record, so the result can be read from it after the event.
        ActiveDailyTaskData& slot = c.kind == K::CollectStar ? Data().TypeBTaskData : Data().TypeATaskData;
        slot = Task(c.kind, 5, c.extra);
        slot.GeneralTaskType = c.kind == K::CollectStar ? S::HarderTask : S::EasyTask;
        slot.Active = c.active;
        slot.CurrentNumber = c.current;
        DailyTaskEvent::Trigger(c.event.EventType, c.event.GrowAmount, c.event.ExtraData);
        EXPECT_EQ(slot.CurrentNumber, c.want);
    }
}

TEST_F(ProgressTest, NewUserListsCountFromTheirOwnDayUntilThePeriodEnds) {
    struct Case {
        double days;
        bool over;
        int day1, day2, day3;
    };
    // A list opens strictly after its day has passed: at exactly 1.0 days the second list still
    // stands at 0, at 1.5 it counts. Opened lists keep counting on later days, so 2.5 moves all
    // three. At 3.0 the period is over and nothing counts, as with the over flag at any time.
    const Case cases[] = {
        {0.2, false, 1, 0, 0}, {1.0, false, 1, 0, 0},  {1.5, false, 1, 1, 0}, {2.0, false, 1, 1, 0},
        {2.5, false, 1, 1, 1}, {2.99, false, 1, 1, 1}, {3.0, false, 0, 0, 0}, {1.5, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        // The lists are rebuilt for each case, so every counter starts from 0.
        Data().fisrtDayTasks = {Task(K::PlayGame, 3, 0, 0)};
        Data().secondDayTasks = {Task(K::PlayGame, 3, 0, 1)};
        Data().thirdDayTasks = {Task(K::PlayGame, 3, 0, 2)};
        NewUserSince(c.days);
        Status().newUserTaskOver = c.over;
        DailyTaskEvent::Trigger(K::PlayGame, 1, 0);
        EXPECT_EQ(Data().fisrtDayTasks[0].CurrentNumber, c.day1);
        EXPECT_EQ(Data().secondDayTasks[0].CurrentNumber, c.day2);
        EXPECT_EQ(Data().thirdDayTasks[0].CurrentNumber, c.day3);
    }
    // Not begun at all: nothing counts.
    Status().newUserTask = false;
    // The last case left this flag set; it is cleared so that only the missing start can hold the
    // count back.
    Status().newUserTaskOver = false;
    Data().fisrtDayTasks = {Task(K::PlayGame, 3)};
    DailyTaskEvent::Trigger(K::PlayGame, 1, 0);
    EXPECT_EQ(Data().fisrtDayTasks[0].CurrentNumber, 0);
}

TEST_F(ProgressTest, NewUserKindsMeetTheirThresholds) {
    struct Case {
        const char* name;
        K kind;
        int threshold;
        int current;
        DailyTaskEvent event;
        int want;
    };
    // Levels and combos need at least the threshold, so a combo of 9 counts for 5 and one of 4
    // does not. Timed wins need at most the limit: 90 counts, 91 does not. TotalStars overwrites
    // the counter with the amount sent, even downwards from 12 to 7.
    const Case cases[] = {
        {"level reached", K::ReachLevel, 60, 0, {K::ReachLevel, 1, 60}, 1},
        {"level not reached", K::ReachLevel, 60, 0, {K::ReachLevel, 1, 59}, 0},
        {"combo of the threshold", K::CompleteCombos, 5, 2, {K::CompleteCombos, 1, 5}, 3},
        {"longer combo", K::CompleteCombos, 5, 2, {K::CompleteCombos, 1, 9}, 3},
        {"shorter combo", K::CompleteCombos, 5, 2, {K::CompleteCombos, 1, 4}, 2},
        {"stars are set", K::TotalStars, 0, 12, {K::TotalStars, 31, 0}, 31},
        {"stars set lower too", K::TotalStars, 0, 12, {K::TotalStars, 7, 0}, 7},
        {"won in the limit", K::CompleteInTimes, 90, 0, {K::CompleteInTimes, 1, 90}, 1},
        {"won a second late", K::CompleteInTimes, 90, 0, {K::CompleteInTimes, 1, 91}, 0},
        {"other kinds match the parameter", K::ThreeStars, 0, 1, {K::ThreeStars, 1, 0}, 2},
        {"another kind", K::ThreeStars, 0, 1, {K::CollectStar, 3, 0}, 1},
    };
    // Half a day in, only the first list is open.
    NewUserSince(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveDailyTaskData task = Task(c.kind, 30, c.threshold);
        task.CurrentNumber = c.current;
        // An inactive twin in the same list proves that the event passes over it and still reaches
        // its live neighbour.
        ActiveDailyTaskData collected = task;
        collected.Active = false;
        Data().fisrtDayTasks = {task, collected};
        DailyTaskEvent::Trigger(c.event.EventType, c.event.GrowAmount, c.event.ExtraData);
        EXPECT_EQ(Data().fisrtDayTasks[0].CurrentNumber, c.want);
        EXPECT_EQ(Data().fisrtDayTasks[1].CurrentNumber, c.current);  // collected: counts no more
    }
}

TEST_F(ProgressTest, OneEventReachesEveryMatchingTaskOfTheListsAndTheSlot) {
    // Past two days, so the first and the third list are both open.
    NewUserSince(2.5);
    Data().TypeATaskData = Task(K::ClearCard, 50);
    Data().TypeATaskData.CurrentNumber = 30;
    Data().fisrtDayTasks = {Task(K::ClearCard, 20), Task(K::ClearCard, 40)};
    Data().thirdDayTasks = {Task(K::ClearCard, 60, 0, 2)};
    for (int i = 0; i < 32; ++i)
        DailyTaskEvent::Trigger(K::ClearCard, 1, 0);
    // Each task gains the 32 exactly once, whatever else matches: the slot goes from 30 to 62,
    // past its target of 50, and the first list's task of 20 goes to 32.
    EXPECT_EQ(Data().TypeATaskData.CurrentNumber, 62);
    EXPECT_EQ(Data().fisrtDayTasks[0].CurrentNumber, 32);
    EXPECT_EQ(Data().fisrtDayTasks[1].CurrentNumber, 32);
    EXPECT_EQ(Data().thirdDayTasks[0].CurrentNumber, 32);
}

}  // namespace
