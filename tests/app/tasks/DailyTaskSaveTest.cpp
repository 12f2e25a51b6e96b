/*
 * Checks that the daily-task record survives a save and a restart, and that an incomplete or
 * damaged file is merged into the authored record. Distinct builds records whose values shift with
 * a seed, and ExpectSame compares them field by field, so a swapped or lost value shows. Two tests
 * hand JSON straight to ReadDailyTaskSave over the record from Authored. The last one writes a bad
 * entry before booting, which shows that the game's start runs the same checks.
 */
#include <gtest/gtest.h>

#include "TaskFixture.h"

namespace {

using K = DailyTaskEventType;
using S = GeneralDailyTaskType;

class TaskSaveTest : public TaskTest {};

// The seed keeps records apart: seed 1 gives multiplier 4, target 31 and 1501 coins, seed 2 gives
// 5, 32 and 1502. It also serves as the seconds of the deadline, so it has to stay below 60.
ActiveDailyTaskData Distinct(S slot, int seed) {
    ActiveDailyTaskData t;
    t.TaskEventType = K::ClearSpecificNumber;
    t.GeneralTaskType = slot;
    t.multiplier = 3 + seed;
    t.TargetToMeet = 30 + seed;
    t.DisplayingNumber = 7 + seed;
    t.CurrentNumber = 9 + seed;
    t.ExtraData1 = 11;
    t.TargetTime = engine::DateTime(2024, 6, 4, 8, 30, seed);
    SingleItem cost(ItemType::Coin, 1500 + seed);
    cost.multipleCost = 2;
    t.Rewards = {cost, SingleItem(ItemType::Hammer, 2)};
    t.Active = true;
    t.NeedChange = false;
    return t;
}

void ExpectSame(const ActiveDailyTaskData& a, const ActiveDailyTaskData& b) {
    EXPECT_EQ(a.TaskEventType, b.TaskEventType);
    EXPECT_EQ(a.GeneralTaskType, b.GeneralTaskType);
    EXPECT_EQ(a.multiplier, b.multiplier);
    EXPECT_EQ(a.TargetToMeet, b.TargetToMeet);
    EXPECT_EQ(a.DisplayingNumber, b.DisplayingNumber);
    EXPECT_EQ(a.CurrentNumber, b.CurrentNumber);
    EXPECT_EQ(a.ExtraData1, b.ExtraData1);
    EXPECT_EQ(a.TargetTime, b.TargetTime);
    // Stops here when the sizes differ, because the loop below would otherwise read past the end
    // of the shorter list.
    ASSERT_EQ(a.Rewards.size(), b.Rewards.size());
    for (std::size_t i = 0; i < a.Rewards.size(); ++i) {
        EXPECT_EQ(a.Rewards[i].Count, b.Rewards[i].Count);
        EXPECT_EQ(a.Rewards[i].ItemType, b.Rewards[i].ItemType);
        EXPECT_EQ(a.Rewards[i].multipleCost, b.Rewards[i].multipleCost);
    }
    EXPECT_EQ(a.Active, b.Active);
    EXPECT_EQ(a.NeedChange, b.NeedChange);
}

TEST_F(TaskSaveTest, EveryFieldComesBackAfterARestart) {
    Boot();
    ::DataNeedToSave& d = Tasks();
    // A count of 0 is among the tokens because it has to come back as an entry and not be dropped.
    d.TokenDict = {{K::ClearCard, 97}, {K::ClearSpecificSuit, 100}, {K::UseLightning, 0}};
    d.TypeATaskData = Distinct(S::EasyTask, 1);
    d.TypeBTaskData = Distinct(S::HarderTask, 2);
    d.TypeCTaskData = Distinct(S::PayingTask, 3);
    ActiveDailyTaskData collected = Distinct(S::EasyTask, 4);
    // An inactive task of another kind, so that both states of Active go through the file.
    collected.TaskEventType = K::CompleteInTimes;
    collected.Active = false;
    d.fisrtDayTasks = {Distinct(S::EasyTask, 5), collected, Distinct(S::EasyTask, 6)};
    d.secondDayTasks = {Distinct(S::EasyTask, 7)};
    // An empty list is a value too and has to come back empty.
    d.thirdDayTasks = {};
    // A copy, not a reference, so that the comparison cannot end up reading the record loaded by
    // the restart.
    const ::DataNeedToSave saved = d;
    Saves().SaveDailyTaskData();
    Reboot();
    const ::DataNeedToSave& r = Tasks();
    EXPECT_EQ(r.TokenDict, saved.TokenDict);
    ExpectSame(r.TypeATaskData, saved.TypeATaskData);
    ExpectSame(r.TypeBTaskData, saved.TypeBTaskData);
    ExpectSame(r.TypeCTaskData, saved.TypeCTaskData);
    ASSERT_EQ(r.fisrtDayTasks.size(), 3u);
    ExpectSame(r.fisrtDayTasks[0], saved.fisrtDayTasks[0]);
    ExpectSame(r.fisrtDayTasks[1], saved.fisrtDayTasks[1]);
    // The load's correction of day 1's third task.
    EXPECT_EQ(r.fisrtDayTasks[2].Rewards[0].Count, 5000);
    // The task was saved with 1500 + 6 = 1506 coins, and the load puts 5000 in their place. Its
    // second entry, the 2 hammers, is left alone.
    EXPECT_EQ(r.fisrtDayTasks[2].Rewards[1].Count, 2);
    ASSERT_EQ(r.secondDayTasks.size(), 1u);
    ExpectSame(r.secondDayTasks[0], saved.secondDayTasks[0]);
    EXPECT_TRUE(r.thirdDayTasks.empty());
}

// The authored record a file is read into.
::DataNeedToSave Authored() {
    ::DataNeedToSave d;
    // Targets 10, 11 and 12 and rewards of 100, 200 and 300 coins tell by their values which
    // authored place a merged task came from.
    for (int i = 0; i < 3; ++i) {
        ActiveDailyTaskData t;
        t.TaskEventType = K::PlayGame;
        t.TargetToMeet = 10 + i;
        t.Rewards = {SingleItem(ItemType::Coin, 100 * (i + 1))};
        t.Active = true;
        d.fisrtDayTasks.push_back(t);
    }
    ActiveDailyTaskData reach;
    reach.TaskEventType = K::ReachLevel;
    reach.ExtraData1 = 60;
    reach.multiplier = 1;
    reach.Active = true;
    d.secondDayTasks = {reach};
    return d;
}

TEST_F(TaskSaveTest, AFieldTheFileLacksKeepsItsAuthoredValue) {
    ::DataNeedToSave d = Authored();
    // A file of the first releases: kinds, parameters and rewards only.
    ReadDailyTaskSave(
        {{"TypeBTaskData", {{"TaskEventType", 6}, {"ExtraData1", 0}}},
         {"fisrtDayTasks", {{{"TaskEventType", 1}, {"CurrentNumber", 4}}, {{"ExtraData1", 3}}}}},
        d);
    // The kind comes from the file, while the slot and NeedChange, which the file lacks, keep the
    // values they had in the record.
    EXPECT_EQ(d.TypeBTaskData.TaskEventType, K::WinGameInCurrentIsland);
    EXPECT_EQ(d.TypeBTaskData.GeneralTaskType, S::HarderTask);
    EXPECT_TRUE(d.TypeBTaskData.NeedChange);
    ASSERT_EQ(d.fisrtDayTasks.size(), 2u);  // the file's list, each task over the authored one at its place
    // The file's 4 lands on the first authored task, which keeps its target of 10. The second
    // takes ExtraData1 from the file and keeps target 11 and 200 coins. The third authored task
    // goes, since the file lists two.
    EXPECT_EQ(d.fisrtDayTasks[0].CurrentNumber, 4);
    EXPECT_EQ(d.fisrtDayTasks[0].TargetToMeet, 10);
    EXPECT_TRUE(d.fisrtDayTasks[0].Active);
    EXPECT_EQ(d.fisrtDayTasks[1].ExtraData1, 3);
    EXPECT_EQ(d.fisrtDayTasks[1].TargetToMeet, 11);
    EXPECT_EQ(d.fisrtDayTasks[1].Rewards[0].Count, 200);
    // A list that is missing from the file stays whole, unlike day 1, which takes the file's
    // length.
    ASSERT_EQ(d.secondDayTasks.size(), 1u);
    EXPECT_EQ(d.secondDayTasks[0].ExtraData1, 60);
}

TEST_F(TaskSaveTest, ADamagedFileLoadsWhatItCanAndWarnsOfTheRest) {
    // The CurrentNumber of 4 marks a task as read from the file, since the authored tasks do not
    // set one.
    auto task = [](int kind, int slot, int target) {
        return json{{"TaskEventType", kind},
                    {"GeneralTaskType", slot},
                    {"TargetToMeet", target},
                    {"Active", true},
                    {"CurrentNumber", 4}};
    };
    // The first entry is good and the other four fail in different ways. Places 1 and 2 have an
    // authored task to fall back on; places 3 and 4 lie past the three authored ones, so they are
    // dropped and the list ends with three.
    json first = json::array({task(0, 0, 10), task(99, 0, 10), task(1, 0, -4), "junk", task(2, 0, 10)});
    first[4]["Rewards"] = 17;
    // Day 3 has no authored tasks, so its bad second entry has no fallback and one task remains.
    json third = json::array({task(14, 0, 30), task(5, 0, 1)});
    // This is a list, but its entries are plain numbers, which gives another warning than the 17
    // above.
    third[1]["Rewards"] = json::array({1, 2});
    ::DataNeedToSave d = Authored();
    const ::DataNeedToSave authored = d;
    // Of the tokens the first is kept: 42 is not accepted as a kind, x is no number, and the last
    // has text for its count.
    ReadDailyTaskSave({{"TokenDict", {{"0", 50}, {"42", 3}, {"x", 1}, {"5", "many"}}},
                       {"TypeATaskData", task(3, 0, 12)},
                       {"TypeBTaskData", task(6, 0, 12)},  // slot A's record in slot B
                       {"TypeCTaskData", task(8, 7, 12)},  // no such slot
                       {"fisrtDayTasks", first},
                       {"secondDayTasks", "not a list"},
                       {"thirdDayTasks", third}},
                      d);
    EXPECT_EQ(d.TokenDict, (std::map<K, int>{{K::ClearCard, 50}}));
    EXPECT_EQ(d.TypeATaskData.TaskEventType, K::ClearSpecificNumber);
    EXPECT_EQ(d.TypeATaskData.TargetToMeet, 12);
    // A refused record is left out whole. Its kind and target could be read, yet nothing of them
    // reaches the slot.
    ExpectSame(d.TypeBTaskData, authored.TypeBTaskData);
    ExpectSame(d.TypeCTaskData, authored.TypeCTaskData);
    // Bad day-1 tasks give way to the authored ones at their places, or go.
    ASSERT_EQ(d.fisrtDayTasks.size(), 3u);
    EXPECT_EQ(d.fisrtDayTasks[0].CurrentNumber, 4);
    ExpectSame(d.fisrtDayTasks[1], authored.fisrtDayTasks[1]);
    ExpectSame(d.fisrtDayTasks[2], authored.fisrtDayTasks[2]);
    ASSERT_EQ(d.secondDayTasks.size(), 1u);
    ExpectSame(d.secondDayTasks[0], authored.secondDayTasks[0]);
    ASSERT_EQ(d.thirdDayTasks.size(), 1u);
    EXPECT_EQ(d.thirdDayTasks[0].TaskEventType, K::TotalStars);
    // The numbers after a list's name count from 0, so fisrtDayTasks 1 is the second entry.
    for (const char* warned :
         {"TokenDict: the token of \"42\"", "TokenDict: the token of \"x\"", "TokenDict: the token of \"5\"",
          "TypeBTaskData: a record of another slot", "TypeCTaskData: unknown slot 7",
          "fisrtDayTasks 1: unknown kind 99", "fisrtDayTasks 2: target below 0",
          "fisrtDayTasks 3: not a task; dropped", "fisrtDayTasks 4: its rewards are no list; dropped",
          "secondDayTasks: not a list", "thirdDayTasks 1: its rewards are no list of entries; dropped"})
        EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, std::string("DailyTask.data: ") + warned))
            << warned;
}

TEST_F(TaskSaveTest, TheSaveFileIsCheckedWhenTheGameStarts) {
    // Written before the boot, because the file is read as the game starts.
    WriteEntry("DailyTask.data", {{"TypeCTaskData", {{"GeneralTaskType", 0}, {"TargetToMeet", 5}}}});
    Boot();
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Warning, "DailyTask.data: TypeCTaskData: a record of another slot"));
    EXPECT_EQ(Tasks().TypeCTaskData.GeneralTaskType, S::PayingTask);
    // The file's target of 5 is refused together with its wrong slot.
    EXPECT_EQ(Tasks().TypeCTaskData.TargetToMeet, 0);
}

}  // namespace
