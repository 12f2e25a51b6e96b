/*
 * Checks the statistics reporter by what leaves it: tracked tokens, log lines, toasts and the
 * finish record it resets. The fixture creates one reporter and runs a frame before each test, so
 * a test that wants another must either destroy the first or expect the newcomer to remove itself.
 * Tokens are read from the platform settings, and toasts appear on a separate UI thread.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "mScript/Statistic/StatReporter.h"
#include "platform/PlatformSettings.h"
#include "platform/Threads.h"
#include "platform/Toasts.h"
#include "platform/sdk/EventTracking.h"
#include "tests/support/Harness.h"

namespace {

class StatReporterTest : public engine::test::EngineTest {
  protected:
    StatReporter* reporter = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        reporter = engine::GameObject::Create("StatReporter")->AddComponent<StatReporter>();
        Step();
    }
};

TEST_F(StatReporterTest, OnlyTheMilestoneLevelsSendTheirTokens) {
    // A token's place in the list decides its level: the first belongs to 15, the second to 30,
    // and the seventh to 750.
    platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) {
        s.milestoneTokens = {"t15aaa", "t30bbb", "t60ccc", "t150dd", "t250ee", "t500ff", "t750gg"};
    });
    const struct {
        int level;
        std::vector<std::string> tracked;
    } cases[] = {
        {15, {"t15aaa"}},  {30, {"t30bbb"}},  {60, {"t60ccc"}},  {150, {"t150dd"}},
        {250, {"t250ee"}}, {500, {"t500ff"}}, {750, {"t750gg"}}, {16, {}},
        {14, {}},          {0, {}},           {1000, {}},
    };
    for (const auto& c : cases) {
        // The reset leaves Tracked with the tokens of one call. Levels 14 and 16 show that a
        // milestone must be hit exactly, not merely passed.
        platform::EventTracking::Reset();
        reporter->AdjustWin(c.level);
        EXPECT_EQ(platform::EventTracking::Tracked(), c.tracked) << "level " << c.level;
    }
    // The tokens are settings of the build: never written to the log.
    EXPECT_FALSE(log().Contains("t15aaa"));
}

TEST_F(StatReporterTest, TheLevelFinishReportResetsTheRecordAndKeepsItsMap) {
    LevelFinishStat& stat = reporter->currentFinishStat;
    const auto* map = &stat.UsedItemDic;
    stat.levelIndex = 12;
    stat.duration = 40;
    stat.starCount = 7;
    stat.rewardCardTimes = 1;
    stat.buyCardTimes = 2;
    stat.handCards = 9;
    stat.algos = 3;
    stat.earn = 500;
    stat.UsedItemDic["WildCard"] += 2;
    stat.UsedItemDic["ChainLightning"] += 1;
    reporter->SendLevelFinishEvent(1, 2);
    // All eight numbers were made positive above, so one that is not reset shows in the sum: a
    // forgotten earn would leave 500.
    EXPECT_EQ(stat.levelIndex + stat.duration + stat.starCount + stat.rewardCardTimes + stat.buyCardTimes +
                  stat.handCards + stat.algos + stat.earn,
              0);
    EXPECT_TRUE(stat.UsedItemDic.empty());
    EXPECT_EQ(&stat.UsedItemDic, map);
}

TEST_F(StatReporterTest, TheLosingStreakStartsAtZeroForEveryRun) {
    reporter->LianBai = 3;
    reporter->currentFinishStat.UsedItemDic["Hammer"] = 1;
    // The old reporter must be gone before the next is made; otherwise the new one would count as
    // the duplicate and remove itself.
    engine::GameObject::Destroy(reporter->gameObject());
    Step();
    auto* next = engine::GameObject::Create("StatReporter")->AddComponent<StatReporter>();
    Step();
    EXPECT_EQ(next->LianBai, 0);
    EXPECT_TRUE(next->currentFinishStat.UsedItemDic.empty());
    EXPECT_EQ(StatReporter::Instance, next);
}

TEST_F(StatReporterTest, ASecondReporterLogsAndRemovesItself) {
    engine::GameObject::Create("Second")->AddComponent<StatReporter>();
    Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Duplicate Stat Reporter"));
    EXPECT_EQ(StatReporter::Instance, reporter);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
}

TEST_F(StatReporterTest, ADebugReportIsLoggedAndShownAsAToastOnTheUiThread) {
    reporter->DebugLog("level_end", {{"coins", "120"}, {"stars", "3"}});
    // The toast is posted to another thread, so reading Shown before that thread is idle would be
    // a race.
    platform::UiThread::WaitIdle();
    // The name comes first, then one key:value line for each pair in the given order, with no line
    // break at the end.
    const std::string text = "level_end\ncoins:120\nstars:3";
    EXPECT_TRUE(log().Contains(text));
    EXPECT_EQ(platform::Toasts::Shown(), (std::vector<std::string>{text}));
}

}  // namespace
