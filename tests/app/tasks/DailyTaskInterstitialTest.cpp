#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "mScript/Level/LevelManager.h"
#include "platform/AdOverlay.h"

namespace {

// The level end's interstitial rule, with a table controller in the scene that only holds the result.
class InterstitialRuleTest : public TaskTest {
  protected:
    void SetUp() override {
        TaskTest::SetUp();
        BootGame();
        WaitForAds();
        engine::GameObject* go = engine::GameObject::Create("Table");
        engine::GameObject::DontDestroyOnLoad(go);  // the boot goes on to the map
        table = go->AddComponent<LevelManager>();
        table->SetEnabled(false);  // no level to set up
    }
    LevelManager* table = nullptr;
};

struct Case {
    const char* name;
    bool master;
    int level;  // finished-level index, or master level
    bool won;
    int counter;  // the counter the rule reads for this result
    bool video;
    bool due;
};

TEST_F(InterstitialRuleTest, ALevelEndShowsAnInterstitialOnlyWhenItsCountersCallForOne) {
    const Case cases[] = {
        {"won at 150 after one win", false, 150, true, 1, false, false},
        {"won at 200 after one win", false, 200, true, 1, false, true},
        {"won at 150 after two wins", false, 150, true, 2, false, true},
        {"won at 150 after two wins and a video", false, 150, true, 2, true, false},
        {"won at 40 after five wins", false, 40, true, 5, false, false},
        {"won at 41 after two wins", false, 41, true, 2, false, true},
        {"lost at 150 after three losses", false, 150, false, 3, false, false},
        {"lost at 150 after four losses", false, 150, false, 4, false, true},
        {"lost at 200 after two losses", false, 200, false, 2, false, true},
        {"lost at 200 after one loss", false, 200, false, 1, false, false},
        {"master 20 won after five wins", true, 20, true, 5, false, false},
        {"master 21 won after two wins", true, 21, true, 2, false, true},
        {"master 21 won after one win", true, 21, true, 1, false, false},
        {"master 21 won after two wins and a video", true, 21, true, 2, true, false},
        {"master 21 lost after four losses", true, 21, false, 4, false, true},
        {"master 21 lost after three losses", true, 21, false, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStatusData& s = Status();
        s.isMasterLevel = c.master;
        s.CurrentMasterLevel = c.master ? c.level : 0;
        s.CurrentFinishedLevelIndex = c.master ? 300 : c.level;
        s.levelWinCountForAd = s.levelLostCountForAd = s.masterWinCountForAd = s.masterLostCountForAd = 0;
        int& counter = c.master ? (c.won ? s.masterWinCountForAd : s.masterLostCountForAd)
                                : (c.won ? s.levelWinCountForAd : s.levelLostCountForAd);
        counter = c.counter;
        table->GameWon = c.won;
        table->ShowVideo = c.video;
        // Far past the interstitials' own gap, so a due one really shows.
        engine::Clock::Advance(60.0);
        Manager().SetAfterClose(PlayerEndGameSelection::Normal);
        Manager().ApplyInterstitialRule();
        // Not due: the next scene is asked for at once; due: only after the interstitial.
        EXPECT_EQ(Manager()._endSelectionSet, c.due);
        Advance(1.1);
        EXPECT_EQ(platform::AdOverlay::IsShowing(), c.due);
        EXPECT_EQ(counter, c.due ? 0 : c.counter);  // the counter starts again once one shows
        if (platform::AdOverlay::IsShowing()) platform::AdOverlay::Close();
        Advance(2.5);
        EXPECT_FALSE(Manager()._endSelectionSet);
        WaitForAds();
    }
}

}  // namespace
