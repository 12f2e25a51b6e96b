/*
 * Checks the authored task content as the booted game holds it: first the templates that the slots
 * draw from, then the three day lists of a new player. The second test also saves and reboots, to
 * show that loading leaves the authored values alone.
 */
#include <gtest/gtest.h>

#include "TaskFixture.h"

namespace {

using K = DailyTaskEventType;
using S = GeneralDailyTaskType;

class ContentTest : public TaskTest {};

TEST_F(ContentTest, EveryPooledKindHasATemplateOnItsSlot) {
    BootGame();
    EXPECT_FALSE(log().Contains("daily task template"));
    DailyTaskManager& m = Manager();
    m.RefreshAllToken();
    EXPECT_EQ(m._typeAList.size(), 5u);
    EXPECT_EQ(m._typeBList.size(), 2u);
    EXPECT_EQ(m._typeCList.size(), 2u);
    for (const DailyTaskBase& base : m.DailyTaskBases) {
        SCOPED_TRACE(static_cast<int>(base.TaskEventType));
        EXPECT_GT(base.TargetToMeet, 0);
        // The draw cuts hours times multiplier to whole hours. Below 1 the deadline would be the
        // moment of the draw: 0.4 hours times 2 gives 0.8, cut to 0.
        EXPECT_GE(static_cast<int>(base.TargetTime * static_cast<float>(base.StartRange)), 1);
        // The multiplier is drawn from this range, both ends included, and scales the target; a
        // start of 0 could give a target of 0.
        EXPECT_GE(base.StartRange, 1);
        EXPECT_LE(base.StartRange, base.EndRange);
        ASSERT_FALSE(base.Rewards.empty());
        // The confirmation shows the first entry's coins.
        EXPECT_EQ(base.Rewards[0].ItemType, ItemType::Coin);
    }
    // Every slot draws a task of its own slot.
    for (S slot : {S::EasyTask, S::HarderTask, S::PayingTask}) {
        m.SetNewTask(slot);
        EXPECT_TRUE(m.SlotData(slot).Active);
        EXPECT_EQ(m.SlotData(slot).GeneralTaskType, slot);
        EXPECT_GT(m.SlotData(slot).Rewards[0].Count, 0);
    }
}

TEST_F(ContentTest, ANewPlayerHasThreeDaysOfTasksThatTheLoadCorrectionsFit) {
    BootGame();
    const ::DataNeedToSave& d = Tasks();
    EXPECT_EQ(d.TypeATaskData.GeneralTaskType, S::EasyTask);
    EXPECT_EQ(d.TypeBTaskData.GeneralTaskType, S::HarderTask);
    EXPECT_EQ(d.TypeCTaskData.GeneralTaskType, S::PayingTask);
    ASSERT_GE(d.fisrtDayTasks.size(), 3u);
    ASSERT_FALSE(d.fisrtDayTasks[2].Rewards.empty());
    const std::vector<ActiveDailyTaskData>* days[] = {&d.fisrtDayTasks, &d.secondDayTasks, &d.thirdDayTasks};
    bool reach = false;
    for (int day = 0; day < 3; ++day) {
        ASSERT_FALSE(days[day]->empty());
        for (const ActiveDailyTaskData& t : *days[day]) {
            // In these lists the multiplier is the day's index, 0 to 2, and not a factor on the
            // target.
            EXPECT_EQ(t.multiplier, day);
            EXPECT_TRUE(t.Active);
            EXPECT_GT(t.TargetToMeet, 0);
            EXPECT_FALSE(t.Rewards.empty());
            if (day == 1 && t.TaskEventType == K::ReachLevel) reach = true;
        }
    }
    EXPECT_TRUE(reach);
    // A save and a start again: the corrections keep what was authored.
    const int firstReward = d.fisrtDayTasks[2].Rewards[0].Count;
    Saves().SaveDailyTaskData();
    Reboot();
    // The records are fetched again through Tasks(), since the reference taken before the reboot
    // belongs to the earlier run.
    EXPECT_EQ(Tasks().fisrtDayTasks[2].Rewards[0].Count, 5000);
    EXPECT_EQ(firstReward, 5000);
    for (const ActiveDailyTaskData& t : Tasks().secondDayTasks)
        if (t.TaskEventType == K::ReachLevel) {
            // The level to reach sits in ExtraData1 and must come through the load unchanged.
            EXPECT_EQ(t.ExtraData1, 60);
        }
}

}  // namespace
