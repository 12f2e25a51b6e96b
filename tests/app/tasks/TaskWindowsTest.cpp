/*
 * Plays the real game in a window and saves pictures of the daily-task windows, the new-player
 * windows and the task rows at the end of a level. Each test brings the game to the right scene,
 * writes task data straight into the manager, opens a window and draws frames until its animations
 * have reached the wanted moment. Shot then checks that a picture was written and is not nearly
 * blank; whether the layout is right is left to whoever looks at it. The order matters: task data
 * has to be in place before the window or arrival that reads it.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "GameEntry.h"
#include "Task/DailyAllReward.h"
#include "Task/DailyTaskManager.h"
#include "Task/DailyTaskUI.h"
#include "Task/NewUserDailyTaskUI.h"
#include "Task/NewUserDailyTaskWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Button.h"
#include "engine/util/Clock.h"
#include "mScript/Blackboard/EndLevelGraph.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/UI/CheckListManager.h"
#include "platform/AdOverlay.h"
#include "platform/PlatformSettings.h"
#include "platform/sdk/NativeSdk.h"
#include "tests/game/Scripts/AdsFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/WindowTest.h"

namespace {

using S = GeneralDailyTaskType;

// The real game in a window (under Xvfb in the suite, see tests/tasks_window.cmake): the daily-task
// windows on the map, saved as tasks-*.png. Skipped without a display.
class TaskWindowsTest : public engine::test::WindowTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenWindow("Daily tasks");
        // Without a display the test is already marked as skipped here. Returning keeps the scenes
        // from loading without a window, and gtest leaves out the test body.
        if (IsSkipped() || HasFatalFailure()) return;
        platform::PlatformSettings::Reset();
        UseTestSdk();
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        out = ScreenshotDir();
    }
    void TearDown() override {
        // The settings outlive a test, and one test turns the rewarded video's fill off. Resetting
        // on both sides keeps that from reaching the next test.
        platform::PlatformSettings::Reset();
        WindowTest::TearDown();
    }
    void Frame() {
        WindowTest::Frame();
        // The SDK stand-ins keep the wall clock in a window: ads load and play in real seconds.
        if (realTime) SDL_Delay(15);
    }
    // Counts 64 frames to the second and drops the fraction: 0.6 s is 38 frames.
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 64.0); ++i)
            Frame();
    }
    // Tests the condition before each frame and once more after the last, so one that already
    // holds draws nothing. The limit is a number of frames, 3840 for 60 s, and not time on the
    // wall clock.
    bool RunUntil(const std::function<bool()>& pred, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 64.0); ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    std::string Shot(const char* name) {
        const std::string path = out + "/" + name;
        // These are EXPECTs, so a bad picture fails the test but the later ones are still taken.
        // More than 40 colours rules out an empty or single-coloured frame.
        EXPECT_TRUE(engine::RenderPipeline::Screenshot(path)) << path;
        EXPECT_GT(engine::test::DistinctColours(path), 40) << path;
        return path;
    }
    // The island of a player past the daily tasks' unlock, after the new-user period unless
    // newUserDays is given.
    void ToTheMap(double newUserDays = -1.0) {
        // The status is written once the transitor has left its initial state, and before
        // LoadArea, so the arrival on the island sees these values.
        ASSERT_TRUE(
            RunUntil([] { return SceneTransitor::Instance() && !SceneTransitor::Instance()->IsInit; }, 60));
        PlayerStatusData& status = *PlayerStatusData::Instance;
        status.FinishedFirstLevel = true;
        status.CurrentFinishedLevelIndex = 12;
        status.ShownDailyTask = true;
        status.newUserTask = true;
        // A negative newUserDays closes the period outright. With 1.5 it is open on its second
        // day; with 3.2 it is still marked open although its time is up, so the arrival has to end
        // it.
        status.newUserTaskOver = newUserDays < 0.0;
        if (newUserDays >= 0.0) status.FirstOpenAppTime = engine::Clock::Now().AddDays(-newUserDays);
        status.ShownStarBox = true;
        status.CurrentMoney = 12000.0f;  // no mercy gift
        if (SalesPackageManager* sales = SalesPackageManager::Instance) {
            sales->needShowSale = false;  // no offer on arrival
            sales->fistShowSale = true;
        }
        SceneTransitor::Instance()->CurrentLevelInfo = nullptr;  // arriving from no level: no offer step
        SceneTransitor::Instance()->LoadArea(0);
        ASSERT_TRUE(RunUntil(
            [] {
                return engine::SceneManager::activeSceneName() == "island" &&
                       !SceneTransitor::Instance()->LoadingScene();
            },
            60));
        Frames(2.0);
    }

    std::string out;
    bool realTime = false;
};

TEST_F(TaskWindowsTest, TheMapWindowTheConfirmationAndTheNoVideoNotice) {
    ToTheMap();
    DailyTaskManager& m = *DailyTaskManager::Instance;
    // The reference is taken before SetNewTask and used after it, which relies on the slot being
    // filled in place. The same goes for the other two slots.
    ActiveDailyTaskData& a = m.SlotData(S::EasyTask);
    m.SetNewTask(S::EasyTask);
    a.CurrentNumber = a.TargetToMeet / 3;
    ActiveDailyTaskData& b = m.SlotData(S::HarderTask);
    m.SetNewTask(S::HarderTask);
    // The three cards show three states: a third done, finished, and timed out.
    b.CurrentNumber = b.TargetToMeet;
    ActiveDailyTaskData& c = m.SlotData(S::PayingTask);
    m.SetNewTask(S::PayingTask);
    c.Active = false;  // retired by its deadline while the window was closed
    c.NeedChange = true;
    c.TargetTime = engine::Clock::Now().AddMinutes(-5);
    m.OpenDailyTaskWindow();
    Frames(0.6);  // shown, the timed-out card still before its turn
    Shot("tasks-map-window.png");
    Frames(2.5);
    Shot("tasks-map-window-turned.png");

    // TypeBUI belongs to the harder slot, the finished one, so its button leads to the
    // confirmation.
    m.TypeBUI->CollectButton->Invoke();
    Frames(0.5);
    Shot("tasks-confirmation.png");
    // Filling is turned off before the video is asked for, so that the request ends in the notice
    // and not in an ad.
    platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) { s.rewarded.fill = false; });
    m.CollectRewardWithAd();
    Frames(0.5);
    Shot("tasks-no-video.png");
}

TEST_F(TaskWindowsTest, TheConfirmationDoublesItsCoinsAfterAVideo) {
    ToTheMap();
    // The ad loads on the SDK's own thread, which a loaded machine may run a good many frames late.
    ASSERT_TRUE(
        RunUntil([] { return platform::NativeSdk::IsLoaded(platform::NativeSdk::Ad::Rewarded); }, 600));
    DailyTaskManager& m = *DailyTaskManager::Instance;
    m.SetNewTask(S::HarderTask);
    m.SlotData(S::HarderTask).CurrentNumber = m.SlotData(S::HarderTask).TargetToMeet;
    // Opens the confirmation straight from the manager, without the task window behind it.
    m.CollectRewardB();
    Frames(0.5);
    m.CollectRewardWithAd();
    // The video gets six seconds of frames to play before its overlay is closed.
    Frames(6.0);
    platform::AdOverlay::Close();
    // The reward, 1 s, then the x2 mark grows in over the count-up.
    ASSERT_TRUE(RunUntil([&m] { return m._collecting; }, 2.0));
    Frames(1.8);
    Shot("tasks-confirmation-x2.png");
}

// The authored new-user lists with some progress: day 1's first task finished, its second halfway.
void NewUserProgress() {
    ::DataNeedToSave& d = DailyTaskManager::Instance->DataNeedToSave;
    // Relies on the lists the game loaded for itself: at least two tasks on day 1 and three on day
    // 2. The halving is integer division, so an odd target rounds down.
    d.fisrtDayTasks[0].CurrentNumber = d.fisrtDayTasks[0].TargetToMeet;
    d.fisrtDayTasks[1].CurrentNumber = d.fisrtDayTasks[1].TargetToMeet / 2;
    d.secondDayTasks[2].CurrentNumber = 1;
}

TEST_F(TaskWindowsTest, TheNewUserWindowOnEachTabAndItsRewardWindow) {
    ToTheMap(1.5);
    Frames(1.0);
    Shot("tasks-newuser-button.png");
    // Progress is written after the arrival and before the window opens, so the cards are built
    // from it.
    NewUserProgress();
    DailyTaskManager& m = *DailyTaskManager::Instance;
    m.OpenNewUserDailyTaskWindow();
    // No tab is chosen here: 1.5 days in, the window opens on day 2 by itself. The other tabs are
    // then selected by index, counted from 0.
    Frames(1.5);
    Shot("tasks-newuser-day2.png");
    auto* w = m.NewUserDailyTasWindowElement->GetComponent<NewUserDailyTaskWindow>();
    w->ShowPanel(0);
    Frames(1.2);
    Shot("tasks-newuser-day1.png");
    w->ShowPanel(2);
    Frames(1.2);
    Shot("tasks-newuser-day3.png");
    w->ShowPanel(0);
    Frames(1.2);
    for (const auto& card : w->first)
        if (card && card->data() == &m.DataNeedToSave.fisrtDayTasks[0]) card->OnClick();
    Frames(1.0);
    Shot("tasks-newuser-reward.png");
}

TEST_F(TaskWindowsTest, TheAllTasksPanelAtTheEndOfThePeriod) {
    ASSERT_TRUE(RunUntil([] { return DailyTaskManager::Instance != nullptr; }, 60));
    // Set before going to the map, because the arrival after the period's end looks for finished
    // tasks. With the two below, three are ready to be paid: two from day 1 and one from day 3.
    NewUserProgress();
    ::DataNeedToSave& d = DailyTaskManager::Instance->DataNeedToSave;
    d.fisrtDayTasks[1].CurrentNumber = d.fisrtDayTasks[1].TargetToMeet;
    d.thirdDayTasks[2].CurrentNumber = d.thirdDayTasks[2].TargetToMeet;
    ToTheMap(3.2);
    // Nothing here opens the panel; arriving at 3.2 days does, and the test waits for it to show.
    ASSERT_TRUE(RunUntil(
        [] {
            return CheckListManager::Instance && CheckListManager::Instance->dailyAllReward &&
                   CheckListManager::Instance->dailyAllReward->GetComponent<engine::UIPanel>()->IsVisible();
        },
        10));
    Frames(1.0);
    Shot("tasks-newuser-all.png");
}

TEST_F(TaskWindowsTest, TheRowsBesideTheEndPanel) {
    // This test stays in the level that follows the boot instead of going to the map. Play starts
    // once the table is ready and no card is in flight.
    ASSERT_TRUE(RunUntil(
        [] {
            LevelManager* t = engine::GameObject::FindObjectOfType<LevelManager>();
            return engine::SceneManager::activeSceneName() == "level" && t && ScriptedPlayer::Ready(*t) &&
                   t->FlyCardCount == 0;
        },
        60));
    PlayerStatusData::Instance->ShownDailyTask = true;
    DailyTaskManager& m = *DailyTaskManager::Instance;
    m.SetNewTask(S::EasyTask);
    m.SetNewTask(S::HarderTask);
    m.SetNewTask(S::PayingTask);
    // One short of its target, so that play in the level can finish it.
    m.SlotData(S::HarderTask).CurrentNumber = m.SlotData(S::HarderTask).TargetToMeet - 1;
    m.SlotData(S::PayingTask).TargetTime = engine::Clock::Now().AddMinutes(-1);  // times out in the level
    LevelManager* table = engine::GameObject::FindObjectOfType<LevelManager>();
    ScriptedPlayer player;
    // Stops at a win, a loss or 38,400 frames. The player acts when the table is ready and there
    // is a card to take or stock left; otherwise the frame just runs on.
    for (int i = 0; i < 64 * 600 && !table->GameWon && !table->GameLost; ++i) {
        if (ScriptedPlayer::Ready(*table) && (ScriptedPlayer::FindTake(*table) || !table->_stock.empty()))
            player.Act(*table);
        Frame();
    }
    // A lost game or one that ran out of frames ends here, as the rows are wanted beside the panel
    // of a won level.
    ASSERT_TRUE(table->GameWon);
    // The end-of-level sequence has to finish first, and the frames after it let the rows settle
    // before the picture.
    ASSERT_TRUE(RunUntil(
        [] {
            auto* graph = engine::GameObject::FindObjectOfType<EndLevelGraph>();
            return graph && graph->finished();
        },
        60));
    Frames(2.5);
    Shot("tasks-in-level.png");
}

}  // namespace
