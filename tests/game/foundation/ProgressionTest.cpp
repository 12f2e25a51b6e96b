/*
 * Drives the saved progress of a booted game: results of a level, unlocking of levels and areas,
 * and the figures derived from them. Most tests write level records directly, call one operation
 * on Persistent() or Progress(), and read back the records, Status() or the journal of raised task
 * events. Areas and levels are stored from index 0, whereas the Atlantis levels and articles are
 * numbered from 1, so many expectations differ by one between the two. A level's play, win and
 * lock fields are the shared state that the queries read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BootFixture.h"
#include "Task/DailyTaskEventType.h"
#include "mScript/DUtility/Events/DEventManager.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "platform/PlatformSettings.h"

using DUtility::Events::DailyTaskEvent;

namespace {

// Keeps only the kind of each task event, in order of arrival, which is enough to compare whole
// sequences.
struct TaskJournal : DUtility::Events::DeventListener<DailyTaskEvent> {
    std::vector<DailyTaskEventType> kinds;
    void OnDEvent(DailyTaskEvent e) override { kinds.push_back(e.EventType); }
};

class ProgressTest : public BootTest {
  protected:
    void SetUp() override {
        BootTest::SetUp();
        Boot();
        // Joins the bus after Boot(), so events raised while booting do not appear in the journal.
        DUtility::Events::DEventManager::AddListener<DailyTaskEvent>(&journal);
    }
    void TearDown() override {
        // The bus holds a pointer to a member of this fixture, so it has to be taken out before
        // the fixture is destroyed.
        DUtility::Events::DEventManager::RemoveListener<DailyTaskEvent>(&journal);
        BootTest::TearDown();
    }
    void Playing(int levelIndex) {
        // Describes the level being played through the fixture's own LevelInfo. The transitor
        // keeps a pointer to it, so later changes to level are seen there too. Needs Boot() to
        // have run, because the transitor instance is used unchecked.
        level.levelIndex = levelIndex;
        level.IslandName = "Coral Bay";
        Singleton<SceneTransitor>::Instance()->CurrentLevelInfo = &level;
    }
    LevelInfo level;
    TaskJournal journal;
};

TEST_F(ProgressTest, ABetterResultRaisesTheTotalsAndAWorseOneOnlyCounts) {
    Playing(12);
    // Level 12 is played with 11 finished, so this win is the one that moves the finished index
    // forward.
    Status().CurrentFinishedLevelIndex = 11;
    Persistent().SetCurrentLevelIndex(11);
    Persistent().UpdateCurrentLevelInfo(true, {true, true, false}, true, 50);
    LevelProgressionData& record = Persistent().GetCurrentLevelProgression();
    EXPECT_EQ(Status().CurrentFinishedLevelIndex, 12);
    EXPECT_EQ(Status().CurrentFinishedLevelName, "Coral Bay");
    EXPECT_EQ(Status().TotalStars, 2);
    EXPECT_FALSE(record.Locked);
    EXPECT_EQ(journal.kinds, (std::vector<DailyTaskEventType>{DailyTaskEventType::CompleteInTimes,
                                                              DailyTaskEventType::WinGameInCurrentIsland,
                                                              DailyTaskEventType::CollectStar}));
    // Worse: stars stay, the events and the counters still come.
    journal.kinds.clear();
    // Counts the start of the second play. The total of 3 below is the first win, this start and
    // the second win; the first update had no start before it.
    record.AddTryingTimes();
    Persistent().UpdateCurrentLevelInfo(true, {true, false, false}, true, 50);
    EXPECT_EQ(Status().TotalStars, 2);
    EXPECT_EQ(record.GetCurrentStarCount(), 2);
    EXPECT_EQ(record.WinningTimes, 2);
    EXPECT_EQ(record.TotalPlayTimes, 3);  // a won play counts at its start and at its win
    // No star was gained, yet all three events are raised again: they follow the win, not the
    // improvement.
    EXPECT_EQ(journal.kinds.size(), 3u);
    // Better: only the difference; the finished index does not move.
    Status().CurrentFinishedLevelIndex = 5;
    journal.kinds.clear();
    Persistent().UpdateCurrentLevelInfo(true, {true, true, true}, true, 50);
    // Two stars were held and three are reached, so one is added: 3, not 2 + 3.
    EXPECT_EQ(Status().TotalStars, 3);
    // The level played is still 12, which is above 5, so simply taking the larger of the two would
    // have failed here.
    EXPECT_EQ(Status().CurrentFinishedLevelIndex, 5);
    EXPECT_EQ(journal.kinds.back(), DailyTaskEventType::ThreeStars);
}

TEST_F(ProgressTest, MasterLevelsRaiseNoTaskEvents) {
    Playing(4);
    // Both this flag and the master index are set before the update, as the calls below work on
    // the current master level.
    Status().isMasterLevel = true;
    Persistent().SetCurrentMasterLevelIndex(4);
    Persistent().UpdateCurrentMasterLevelInfo(false, {true, false, false}, true, 10);
    EXPECT_TRUE(journal.kinds.empty());
    EXPECT_EQ(Status().CurrentMasterLevel, 4);
    // The campaign's finished index stays at 0: a master result is recorded in CurrentMasterLevel
    // instead.
    EXPECT_EQ(Status().CurrentFinishedLevelIndex, 0);
    Progress().UnlockNextMasterLevel();
    EXPECT_FALSE(Persistent().GetMasterLevelProgressionWithIndex(4).Locked);
    EXPECT_EQ(Progress().GetNextOperation(false), NextOperation::DoNothing);
}

TEST_F(ProgressTest, TheLastLevelOfTheFirstAreaOpensTheSecondByBoat) {
    struct Case {
        const char* country;
        int low;
        int high;
    };
    // For US the assigned group may be 1 or 2, so a range is checked; for FR low and high are both
    // 3, which pins the value.
    for (const Case c : {Case{"US", 1, 2}, Case{"FR", 3, 3}}) {
        SCOPED_TRACE(c.country);
        platform::PlatformSettings::SetDeviceCountry(c.country);
        // The pass before leaves the second area open, the boat flags set and a group assigned, so
        // each is put back by hand before the next country.
        Progress().areaList[1].Locked = true;
        Status().FirstSBFromBoat = false;
        Status().TestLevel_21_80 = 0;
        Singleton<SceneTransitor>::Instance()->SBFromBoat = false;
        const int last = static_cast<int>(Progress().areaList[0].levelProgressionDatas.size()) - 1;
        Persistent().SetCurrentLevelIndex(last);
        Progress().UnlockNextStage();
        EXPECT_TRUE(Status().FirstSBFromBoat);
        EXPECT_TRUE(Singleton<SceneTransitor>::Instance()->SBFromBoat);
        EXPECT_GE(Status().TestLevel_21_80, c.low);
        EXPECT_LE(Status().TestLevel_21_80, c.high);
        EXPECT_FALSE(Progress().areaList[1].Locked);
        EXPECT_EQ(Progress().GetNextOperation(true), NextOperation::GoToNextArea);
        // Reading with true uses the operation up: the first read hands it out and the second
        // finds DoNothing.
        EXPECT_EQ(Progress().GetNextOperation(true), NextOperation::DoNothing);
    }
    // Inside an area the next level opens; the last level of the last area ends the game.
    Persistent().SetCurrentLevelIndex(0);
    Progress().UnlockNextStage();
    EXPECT_FALSE(Progress().areaList[0].levelProgressionDatas[1].Locked);
    EXPECT_EQ(Progress().GetNextOperation(false), NextOperation::GoToNextLevel);
    const int lastArea = static_cast<int>(Progress().areaList.size()) - 1;
    // Now at the last level of the last area, where no level or area is left to open.
    Persistent().SetCurrentAreaIndex(lastArea);
    Persistent().SetCurrentLevelIndex(
        static_cast<int>(Progress().areaList[lastArea].levelProgressionDatas.size()) - 1);
    Progress().UnlockNextStage();
    EXPECT_EQ(Progress().GetNextOperation(false), NextOperation::FinishTheWholeGame);
}

TEST_F(ProgressTest, MaxLevelAndItsCostTier) {
    ProgressionData& p = Progress();
    // Cutting area 0 to 10 levels puts the area border at level 10. Ten unlocked there and three
    // in area 1 give a highest level of 13, which falls in the 1000 tier.
    p.areaList[0].levelProgressionDatas.resize(10);
    for (auto& l : p.areaList[0].levelProgressionDatas)
        l.Locked = false;
    p.areaList[1].Locked = false;
    for (int i = 0; i < 3; ++i)
        p.areaList[1].levelProgressionDatas[static_cast<std::size_t>(i)].Locked = false;
    EXPECT_EQ(Persistent().MaxLevel(), 13);
    EXPECT_EQ(Persistent().MaxLevelCost(), 1000);
    // An area index from 0, so 1 means the second area is open.
    EXPECT_EQ(Persistent().MaxArea(), 1);
    EXPECT_TRUE(Persistent().IsPlayed10());
    // Level and island numbers count from 1 here: level 10 is the last of island 1, and 11 the
    // first of island 2.
    EXPECT_EQ(p.LevelFromIsland(10), 1);
    EXPECT_EQ(p.LevelFromIsland(11), 2);
}

TEST_F(ProgressTest, CostTiersByLevelsReached) {
    struct Case {
        int reached;
        int cost;
    };
    // The values sit on both sides of each tier border, such as 3 and 4, 10 and 11 or 60 and 61,
    // so a border moved by one fails.
    const Case cases[] = {{3, 100},   {4, 500},   {10, 500},  {11, 1000}, {20, 1000}, {21, 1500},
                          {40, 1500}, {41, 2500}, {60, 2500}, {61, 3000}, {140, 3000}};
    ProgressionData& p = Progress();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        // Area 0 holds 20 levels; the rest of the run lies in area 1.
        for (auto& a : p.areaList)
            a.Locked = true;
        // Only the levels of the first two areas are locked again. Those of later areas keep their
        // unlocks, which does no harm while the cases rise, since each one needs all the levels of
        // the one before.
        for (int area = 0; area < 2; ++area) {
            for (auto& l : p.areaList[area].levelProgressionDatas)
                l.Locked = true;
        }
        p.areaList[0].Locked = false;
        for (int i = 0; i < c.reached; ++i) {
            // Maps a running level number to its area: 20 levels in area 0, then 25 in each
            // following one. For i = 60 the area is 2 and its first level is 45, so level 15 of
            // that area is unlocked.
            const int area = i < 20 ? 0 : (i < 45 ? 1 : (i < 70 ? 2 : (i < 95 ? 3 : (i < 120 ? 4 : 5))));
            const int first = area == 0 ? 0 : 20 + 25 * (area - 1);
            p.areaList[area].Locked = false;
            p.areaList[area].levelProgressionDatas[static_cast<std::size_t>(i - first)].Locked = false;
        }
        // Stops the test if the run was not set up as intended, since the cost would then be
        // checked against the wrong level count.
        ASSERT_EQ(Persistent().MaxLevel(), c.reached);
        EXPECT_EQ(Persistent().MaxLevelCost(), c.cost);
    }
}

TEST_F(ProgressTest, TenLevelsPlayed) {
    struct Case {
        const char* name;
        int area;       // current area
        int unlocked;   // levels of area 0 unlocked
        int playsOf10;  // plays of the tenth level
        bool played10;
    };
    // Plays of the tenth level matter only when exactly ten levels are reached. With eleven, or in
    // a later area, the answer is true even with 0 plays.
    const Case cases[] = {
        {"beyond the first area", 1, 1, 0, true},         {"eleven levels reached", 0, 11, 0, true},
        {"the tenth reached and played", 0, 10, 1, true}, {"the tenth reached, not played", 0, 10, 0, false},
        {"nine levels reached", 0, 9, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& levels = Progress().areaList[0].levelProgressionDatas;
        for (std::size_t i = 0; i < levels.size(); ++i)
            levels[i].Locked = static_cast<int>(i) >= c.unlocked;
        // Index 9 is the tenth level. It is written in each case, so a count from the case before
        // cannot carry over.
        levels[9].TotalPlayTimes = c.playsOf10;
        Progress().areaList[1].Locked = c.area == 0;
        Persistent().SetCurrentAreaIndex(c.area);
        EXPECT_EQ(Persistent().IsPlayed10(), c.played10);
    }
}

TEST_F(ProgressTest, AnIndexPastTheAreaGivesItsLastLevelRecord) {
    Persistent().SetCurrentAreaIndex(1);
    auto& levels = Progress().areaList[1].levelProgressionDatas;
    const int last = static_cast<int>(levels.size()) - 1;
    // Addresses are compared, so the getter has to return the stored record itself. For an index
    // past the end that is the last record, and a write through it would change that level.
    EXPECT_EQ(&Persistent().GetLevelProgressionOfCurrentAreaWithIndex(3), &levels[3]);
    EXPECT_EQ(&Persistent().GetLevelProgressionOfCurrentAreaWithIndex(last), &levels.back());
    EXPECT_EQ(&Persistent().GetLevelProgressionOfCurrentAreaWithIndex(last + 1), &levels.back());
    EXPECT_EQ(&Persistent().GetLevelProgressionOfCurrentAreaWithIndex(10000), &levels.back());
}

TEST_F(ProgressTest, TheDebugUnlockClearsEverythingUpToTheGivenLevel) {
    ProgressionData& p = Progress();
    p.areaList[0].levelProgressionDatas[0].TotalPlayTimes = 4;  // unlocked already: left as it is
    // Both arguments are indexes from 0 and the end is included: areas 0 and 1 are cleared
    // completely, and area 2 from level 0 to 3.
    Persistent().UnlockLevel(2, 3);
    for (int area = 0; area <= 2; ++area) {
        SCOPED_TRACE(area);
        EXPECT_FALSE(p.areaList[area].Locked);
        const auto& levels = p.areaList[area].levelProgressionDatas;
        // Number of levels that must be cleared in this area: four in area 2, because level 3 is
        // included.
        const std::size_t cleared = area < 2 ? levels.size() : 4;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            // This level was open before the call and is skipped by it, so it is checked
            // separately after the loop.
            if (area == 0 && l == 0) continue;
            EXPECT_EQ(levels[l].Locked, l >= cleared) << l;
            EXPECT_EQ(levels[l].Star.LevelFinished, l < cleared) << l;
            EXPECT_EQ(levels[l].TotalPlayTimes, l < cleared ? 1 : 0) << l;
            EXPECT_EQ(levels[l].WinningTimes, l < cleared ? 1 : 0) << l;
        }
    }
    EXPECT_EQ(p.areaList[0].levelProgressionDatas[0].TotalPlayTimes, 4);
    EXPECT_FALSE(p.areaList[0].levelProgressionDatas[0].Star.LevelFinished);
    // Area 3 lies just past the target, so neither it nor its first level may open.
    EXPECT_TRUE(p.areaList[3].Locked);
    EXPECT_TRUE(p.areaList[3].levelProgressionDatas[0].Locked);
}

TEST_F(ProgressTest, FinishingTheThirtiethLevelQueuesTheDownloadsAgain) {
    // The pointer is dereferenced next, so a missing instance must end the test here.
    ASSERT_NE(DownloadManage::Instance, nullptr);
    DownloadManage& downloads = *DownloadManage::Instance;
    struct Case {
        int finished;
        bool queued;
    };
    // The finished count has to be exactly 30, not at least 30. That case comes last, as only the
    // lists and indexes are reset between passes.
    for (const Case c : {Case{29, false}, Case{31, false}, Case{30, true}}) {
        SCOPED_TRACE(c.finished);
        downloads.taskList.clear();
        downloads.downloadRes = {{"nearisland", ResType::IslandInfo, {1}}};
        Status().CurrentFinishedLevelIndex = c.finished;
        Persistent().SetCurrentLevelIndex(0);
        Progress().UnlockNextStage();
        // 29 and 31 finished levels leave the gate as it was: nothing asked for, nothing queued.
        const bool queued = !downloads.taskList.empty() && downloads.taskList.back()->name == "nearisland";
        EXPECT_EQ(queued, c.queued);
    }
}

TEST_F(ProgressTest, TheAtlantisMenuShowsAtMostTwentyEightAreas) {
    ProgressionData& p = Progress();
    for (int area = 0; area < 30; ++area) {
        p.areaList[area].Locked = false;
        p.areaList[area].levelProgressionDatas.back().WinningTimes = 1;
    }
    // Areas 0 to 27 hold the campaign's first 1100 levels.
    EXPECT_EQ(p.GetAtlantisLevelMaxShowLevel(), 1100);
    // The article index follows all 30 won areas, while the level figure stops growing after area
    // 27.
    EXPECT_EQ(p.GetAtlantisArticleMaxShowIndex(), 30);
    // With the last level of area 27 no longer won, that area's 50 levels drop out: 1100 - 50 =
    // 1050.
    p.areaList[27].levelProgressionDatas.back().WinningTimes = 0;
    EXPECT_EQ(p.GetAtlantisLevelMaxShowLevel(), 1050);
}

TEST_F(ProgressTest, TotalsCountToTheFirstLockedLevel) {
    ProgressionData& p = Progress();
    // The last two numbers are wins and plays. Record 2 is not set and stays locked, which ends
    // the count: plays 2 + 3 = 5, wins 1 + 1 = 2, and the 9 plays of record 3 are left out.
    p.areaList[0].levelProgressionDatas[0] = {false, {true, false, false}, {}, 0, 1, 2};
    p.areaList[0].levelProgressionDatas[1] = {false, {true, true, true}, {}, 0, 1, 3};
    p.areaList[0].levelProgressionDatas[3] = {false, {true, true, true}, {}, 0, 1, 9};  // behind a locked one
    EXPECT_EQ(p.GetTotalTimes(), (std::vector<int>{5, 2}));
    EXPECT_EQ(p.GetIslandFinishCount(0), 2);
    EXPECT_EQ(p.GetIslandStarCollectCount(0), 4);
    // Unlike the counts above, this sum does not stop at the locked level: 1 + 3 + 3 = 7 stars.
    EXPECT_EQ(p.GetAreaStars(0).first, 7);
}

TEST_F(ProgressTest, AtlantisQueries) {
    ProgressionData& p = Progress();
    p.SetAtlantisLevelPass(5, 2);
    // A lower result does not overwrite a better one, so level 5 keeps 2.
    p.SetAtlantisLevelPass(5, 1);
    EXPECT_EQ(p.GetAtlantisLevelPass(5), 2);
    // Passes the 50 levels from 201 on. World 1 starts there: its count is 50, without level 5,
    // and its first open level is 251.
    for (int n = 201; n <= 250; ++n)
        p.SetAtlantisLevelPass(n, 1);
    EXPECT_EQ(p.GetAtlantisLevelFirstUnPass(1), 251);
    EXPECT_EQ(p.GetAtlantisLevelPassCount(1), 50);
    EXPECT_EQ(p.GetAtlantisLevelFirstUnPass(5), -1);
    // The range leaves out its upper end, so 200 to 210 covers ten levels and 10 to 10 covers
    // none.
    EXPECT_EQ(p.GetAtlantisJigasawCount(200, 210), 10);
    EXPECT_EQ(p.GetAtlantisJigasawCount(10, 10), 0);
    // Gives an index from 0, so 250 stands for level 251, the same level found by number above.
    EXPECT_EQ(p.GetAtlantisUnPassLevelIndex(200, 260), 250);
    // Numbers within a name restart with each new name: 16 is the eighth of its group and 17 the
    // first of the next.
    EXPECT_EQ(p.GetAtlantisWorldName(16), "MARINE-8");
    EXPECT_EQ(p.GetAtlantisWorldName(17), "CATE-1");
    EXPECT_EQ(p.GetAtlantisWorldName(3), "Bizarre-3");
    // An article's unlock level is a running total: the level counts of all areas up to and
    // including its own.
    EXPECT_EQ(p.GetAtlantisArticleUnlockLevel(2),
              p.GetAtlantisJigasawCount(1) + p.GetAtlantisJigasawCount(2));
    // The list is indexed from 0 but articles are numbered from 1, hence the added 1.
    for (std::size_t i = 0; i < p.atlantisArticleProgress.size(); ++i)
        p.SetAtlantisArticleAchieve(static_cast<int>(i) + 1);
    // With everything achieved, the article query answers with the highest index, where the level
    // query above can answer -1.
    EXPECT_EQ(p.GetAtlantisArticleFirstUnPass(), p.GetAtlantisArticleMaxIndex());
    EXPECT_EQ(p.GetAtlantisArticleAchieveCount(), p.GetAtlantisArticleMaxIndex());
    // Shown: area 0 only, its last level not yet won.
    EXPECT_EQ(p.GetAtlantisLevelMaxShowLevel(), 0);
    EXPECT_EQ(p.GetAtlantisArticleMaxShowIndex(), 0);
    // Winning the last level of area 0 reveals that whole area at once: all its levels and article
    // 1.
    p.areaList[0].levelProgressionDatas.back().WinningTimes = 1;
    EXPECT_EQ(p.GetAtlantisLevelMaxShowLevel(), p.GetAtlantisJigasawCount(1));
    EXPECT_EQ(p.GetAtlantisArticleMaxShowIndex(), 1);
}

TEST_F(ProgressTest, ShortAtlantisListsOfAnOldSaveReadAsNotPassed) {
    ProgressionData& p = Progress();
    // Only levels 1 to 3 have an entry. Level 3 reads the last one, while 4 lies past the end and
    // 0 before the start, so both read as 0.
    p.atlantisLevelProgress.assign(3, 1);
    p.atlantisArticleProgress.assign(2, true);
    EXPECT_EQ(p.GetAtlantisLevelPass(3), 1);
    EXPECT_EQ(p.GetAtlantisLevelPass(4), 0);
    EXPECT_EQ(p.GetAtlantisLevelPass(0), 0);
    // Writing past the end is dropped rather than growing the list, so the size stays 3.
    p.SetAtlantisLevelPass(10, 2);
    EXPECT_EQ(p.atlantisLevelProgress.size(), 3u);
    // Level 4 counts as the first open one although it has no entry. Two lines down the same level
    // is given as index 3.
    EXPECT_EQ(p.GetAtlantisLevelFirstUnPass(0), 4);
    EXPECT_EQ(p.GetAtlantisJigasawCount(0, 20), 3);
    EXPECT_EQ(p.GetAtlantisUnPassLevelIndex(0, 20), 3);
    EXPECT_TRUE(p.GetAtlantisArticleAchieve(2));
    EXPECT_FALSE(p.GetAtlantisArticleAchieve(3));
    EXPECT_FALSE(p.GetAtlantisArticleAchieve(0));
    // Articles follow the same rule: 2 is the last entry, 3 and 0 read as false, and this write
    // leaves the size at 2.
    p.SetAtlantisArticleAchieve(5);
    EXPECT_EQ(p.atlantisArticleProgress.size(), 2u);
}

}  // namespace
