/*
 * Boots the game as a saved returning player, opens the daily bonus, inbox, star box and comeback
 * windows one after another and saves a picture of each. SetUp shortens the ads and writes the
 * save before scene 0 loads, because the boot builds its objects from them. The tests then write
 * straight into the live player status, open a window, let frames run so it can settle, and take
 * the shot. Windows share the one scene, so each is closed before the next opens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "GameEntry.h"
#include "InBox/InBoxManager.h"
#include "Scripts/AdManagerWrapper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderPipeline.h"
#include "engine/util/Clock.h"
#include "engine/util/Files.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/DailyBonus/CompBackReward.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/DailySignIn.h"
#include "mScript/DailyBonus/IntervalLoot.h"
#include "mScript/DailyBonus/NotCoinWindow.h"
#include "mScript/DailyBonus/StarBoxManager.h"
#include "mScript/DailyBonus/VideoBonus.h"
#include "mScript/DailyBonus/VideoBonusCard.h"
#include "mScript/DailyBonus/VideoBonusColum.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/UI/CheckListManager.h"
#include "platform/AdOverlay.h"
#include "platform/PlatformSettings.h"
#include "tests/support/Harness.h"
#include "tests/support/WindowTest.h"

namespace {

// The recurring rewards' windows in a real window (under Xvfb in the suite), for a returning
// player on the island, saved as recurring-*.png. Skipped without a display.
class RecurringWindowTest : public engine::test::WindowTest {
  protected:
    // Goes into the save as BonusVideoTest and picks the starting bar count. SetUp runs after
    // construction, so an override in a derived fixture already applies there.
    virtual int Variant() const { return 0; }

    void SetUp() override {
        EngineTest::SetUp();
        OpenWindow("Recurring rewards");
        // A skip or fatal failure inside OpenWindow only leaves that helper, so SetUp has to stop
        // itself; gtest then leaves out the test body but still runs TearDown.
        if (IsSkipped() || HasFatalFailure()) return;
        platform::PlatformSettings::Reset();
        // The video length must stay below the 1.2 seconds that WatchVideo lets pass before it
        // closes the overlay.
        platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) {
            s.mediationInitSeconds = 0.2f;
            s.rewarded.loadSeconds = 0.2f;
            s.rewarded.videoSeconds = 1.0f;
            s.interstitial.fill = false;
        });
        nlohmann::json player = {
            {"FinishedFirstLevel", true},
            {"CurrentFinishedLevelIndex", 24},
            {"CurrentMoney", 50000.0},
            {"BonusVideoTest", Variant()},
            {"lockFreeCoin", 2},
            {"TotalStars", 60},
            // Tutorials and the rating question seen, coins enough for no mercy gift: nothing of the
            // map's arrival stands over the windows.
            {"ShownStarBox", true},
            {"ShownDailyTask", true},
            {"hasFirstRateUs", true},
            // The bar is read when the panel is made at boot: two more videos win the Wild card.
            {"VideoBarCount", Variant() == 0 ? 3 : 2}};
        // Already signed in today: neither the calendar nor a comeback gift in front of the windows.
        player["Recorder"] = {{"LastDailyLogin", engine::Clock::Now().Date().Ticks()},
                              {"DailySignInToken", 0}};
        nlohmann::json root = {{"PersistentData", player}};
        ASSERT_TRUE(
            engine::Files::WriteAllText(DUtitlity::SaveManager::SavePath("PlayerStatus.data"), root.dump()));
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        out = ScreenshotDir();
        // Waits at most 3840 frames, a minute at 64 frames a second. The panel and the inbox must
        // exist as well as the scene, since the tests dereference both without a check.
        ASSERT_TRUE(RunUntil(
            [] {
                return engine::SceneManager::activeSceneName() == "island" && DailyBonusPanel::Instance &&
                       InBoxManager::Instance;
            },
            64 * 60));
        Frames(64 * 3);
    }
    void TearDown() override {
        // The settings are static and would otherwise carry the short ad times into the next test.
        platform::PlatformSettings::Reset();
        WindowTest::TearDown();
    }
    // Game time and the wall clock together.
    void Pass(double seconds) {
        // The clock jumps first and the frames follow. The frame count is cut to a whole number:
        // 1.2 seconds give 76 frames, not 76.8.
        engine::Clock::Advance(seconds);
        Frames(static_cast<int>(seconds * 64.0));
    }
    void Shot(const char* name) {
        const std::string path = out + "/recurring-" + name + ".png";
        // More than 30 distinct colours are required, so a blank or flat picture fails even though
        // it was written. Both checks are EXPECTs, so one bad picture does not stop the later
        // ones.
        EXPECT_TRUE(engine::RenderPipeline::Screenshot(path)) << path;
        EXPECT_GT(engine::test::DistinctColours(path), 30) << name;
    }
    void WatchVideo() {
        // The caller must already have asked for a video; the overlay gets 192 frames to appear. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(RunUntil([] { return platform::AdOverlay::IsShowing(); }, 64 * 3));
        Pass(1.2);
        platform::AdOverlay::Close();
        Frames(8);
    }
    void VideoReady() {
        ASSERT_TRUE(
            RunUntil([] { return AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO); }, 64 * 10));
    }
    // Valid only once the boot has made the instance; there is no null check.
    static PlayerStatusData& Status() { return *PlayerStatusData::Instance; }
    static DailyBonusPanel& Panel() { return *DailyBonusPanel::Instance; }

    std::string out;
};

TEST_F(RecurringWindowTest, ThePanelThePotTheVideoBonusAndTheNotEnoughCoinsWindow) {
    VideoReady();
    // Backdating the last gift sets how far the pot has filled without running the clock: 240
    // seconds for the filling picture, 900 for the full one.
    Status().Recorder.LastGetGift = engine::Clock::Now().AddSeconds(-240);
    Panel().Show();
    Frames(40);
    Shot("panel-filling");
    Panel().Hide();
    Frames(30);
    Status().Recorder.LastGetGift = engine::Clock::Now().AddSeconds(-900);
    Status().Recorder.ChangeToken(TimeToken::DailyWild, 1);
    Panel().Show();
    Frames(40);
    Shot("panel-full");

    Status().JACKPOT_Multiples = {6, 1, 1, 1, 1, 1, 2, 2, 3};
    Panel().IntervalLoot->OnVideoClick();
    WatchVideo();
    Frames(64 * 2);
    Shot("jackpot");
    // Leaves the pot's win time to play out before the column asks for the next video.
    Frames(64 * 7);

    Panel().VideoColumn->WatchVideo(false);
    WatchVideo();
    Frames(64);
    VideoBonusCard* card = Panel().VideoColumn->VideoBonusCards[1].get();
    // The column keeps ownership of the card; the pointer is only borrowed for the click.
    ASSERT_NE(card, nullptr);
    card->OnClicked();
    Frames(64 * 3);
    Shot("pick-revealed");
    Panel().VideoColumn->ExitPickCardWindow();
    Frames(40);

    // Second of the two column videos still needed from the saved bar count of 3, so it ends in
    // the wild window and not in a card pick.
    Panel().VideoColumn->WatchVideo(false);
    WatchVideo();
    Frames(64);
    Shot("wild");
    Panel().VideoBonusCloseWild();
    Panel().Hide();
    Frames(40);

    // Opened by direct calls, with no failed video behind them. The dark screen is not hidden
    // again before the gift window, which therefore stands on it too.
    Panel().VideoColumn->PopUpWindow->Show();
    Panel().VideoColumn->DarkScreenElement->Show();
    Frames(30);
    Shot("no-video");
    Panel().VideoColumn->PopUpWindow->Hide();
    Panel().VideoColumn->NoVideo3TimesWindow->Show();
    Frames(30);
    Shot("no-video-gift");
    Panel().VideoBonusGift();
    Frames(64 * 2);

    // Backdated again, so the window does not depend on what the jackpot round left in the pot.
    Status().Recorder.LastGetGift = engine::Clock::Now().AddSeconds(-900);
    Status().JACKPOT_Multiples = {4, 1, 1, 1, 1, 1, 2, 2, 3};
    Panel().ShowNotCoinWindow(true);
    Frames(30);
    Shot("not-enough-coins");
    Panel().NotCoinWindow->OnVideoClick();
    WatchVideo();
    // Waits for the badge's fade to finish, not for a fixed number of frames, so the picture
    // cannot catch it half transparent.
    ASSERT_TRUE(
        RunUntil([] { return DailyBonusPanel::Instance->NotCoinWindow->XImage->alpha() >= 1.0f; }, 64 * 10));
    Frames(20);
    Shot("not-enough-coins-badge");
}

TEST_F(RecurringWindowTest, TheCalendarTheInboxTheStarBoxAndTheComeback) {
    // The save held no sign-in token, to keep the calendar away at boot; one is given back here
    // before the page is made.
    Status().Recorder.ChangeToken(TimeToken::DailySignIn, 1);
    Status().ConsecutiveSignIn = 2;
    DailyBonusPanel::CreateSignInPage(nullptr);
    Frames(40);
    Shot("calendar");
    DailySignIn* page = engine::GameObject::FindObjectOfType<DailySignIn>();
    ASSERT_NE(page, nullptr);
    page->Collect();
    Frames(40);
    Shot("calendar-reward");
    page->Confirm();
    Frames(64 * 5);

    Status().ShowFirst = true;
    Status().ShowSecond = true;
    Status().ShowMasterLevel = true;
    InBoxManager::Instance->ShowInBoxWindow();
    Frames(40);
    Shot("inbox");
    // Closed before the next window opens, so no picture shows two of them.
    InBoxManager::Instance->CloseInBoxWindow();
    InBoxManager::Instance->ShowGetCoinWindow();
    Frames(40);
    Shot("inbox-coin-video");
    InBoxManager::Instance->CloseGetCoinWindow();
    InBoxManager::Instance->ShowMasterWindow();
    Frames(40);
    Shot("inbox-master");
    InBoxManager::Instance->CloseMasterWindow();
    Frames(30);

    ASSERT_NE(StarBoxManager::Instance, nullptr);
    StarBoxManager& box = *StarBoxManager::Instance;
    box.isHide = false;
    // The star count is written before SetBg and the opening, so both work from the new number: 13
    // for the tips, 21 further down for the full box.
    Status().CollectStarNum = 13;
    box.SetBg();
    box.OpenStarBoxWindow();
    Frames(40);
    Shot("starbox-tips");
    box.Continue();
    Frames(30);
    Status().CollectStarNum = 21;
    box.SetBg();
    box.OpenStarBoxWindow();
    Frames(40);
    Shot("starbox-full");
    box.Collect();
    Frames(64 * 3);

    Status().Recorder.compBackRewardToken = 1;
    Status().Recorder.currentCompBackRewardToken = 2;
    // A false here ends the test before it takes a picture of a window that never opened.
    ASSERT_TRUE(CheckListManager::Instance->compBackReward->Check());
    Frames(40);
    Shot("comeback");
}

// Same boot with variant 2, which also saves a bar count of 2 where the base fixture has 3.
class FiveSlotWindowTest : public RecurringWindowTest {
  protected:
    int Variant() const override { return 2; }
};

TEST_F(FiveSlotWindowTest, ThePanelWithFiveSlots) {
    VideoReady();
    Status().Recorder.ChangeToken(TimeToken::DailyWild, 1);
    Status().VideoBarCount = 2;
    // Five entries with the first two filled, in step with the bar count of 2.
    Status().VideoBarCoinCounts = {300, 500, 0, 0, 0};
    Status().Recorder.LastGetGift = engine::Clock::Now().AddSeconds(-120);
    Panel().Show();
    Frames(40);
    Shot("panel-five-slots");
}

}  // namespace
