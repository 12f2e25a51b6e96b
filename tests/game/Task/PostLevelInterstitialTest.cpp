/*
 * Drives a full-screen ad request through DailyTaskManager::ShowFullScreenAd and checks when its
 * two callbacks run and what state is left. SetUp registers a template for the overlay panel and
 * creates the two managers; Request passes callbacks that store the game time elapsed since the
 * request. A test then boots, moves the clock and the frames, and lets the simulated native ad
 * close, expire or stay unfilled. engine::Clock::Advance serves to leave the 30-second gap, while
 * Advance runs the game that the timings are measured in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Task/DailyTaskManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Clock.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "platform/AdOverlay.h"
#include "tests/game/Scripts/AdsFixture.h"

namespace {

using platform::AdOverlay;
using platform::NativeSdk;

class PostLevelInterstitialTest : public AdsTest {
  protected:
    DailyTaskManager* tasks = nullptr;
    // Goes up with each run of the overlay template, which tells a reused panel from a second one.
    int made = 0;
    std::vector<float> called;  // game time of each continuation
    // Filled by the third argument of ShowFullScreenAd, which can run well before the
    // continuation: at 1 s against 3 s in the gap test.
    std::vector<float> succeeded;
    // The callbacks read this when they run, not when they are made, so a second Request moves the
    // zero point for a callback still pending from the first.
    float requestedAt = 0.0f;

    void SetUp() override {
        AdsTest::SetUp();
        engine::Templates::Register(DailyTaskManager::kQuanPinADTemplate, [this](engine::Transform* parent) {
            ++made;
            auto* go = engine::GameObject::Create<engine::RectTransform>("UI - QuanPingAD", parent);
            go->AddComponent<engine::Canvas>();
            // The panel starts hidden, so finding it visible later proves that the manager opened
            // it.
            go->AddComponent<engine::UIPanel>()->startHidden = true;
            return go;
        });
        tasks = engine::GameObject::Create("DailyTaskManager")->AddComponent<DailyTaskManager>();
        engine::GameObject::Create("SalesPackageManager")->AddComponent<SalesPackageManager>();
        // Starts true because a successful request clears it; the lost-ad test relies on finding
        // it still true.
        SalesPackageManager::Instance->needShowSale = true;
    }

    void Request() {
        requestedAt = engine::Time::time();
        tasks->ShowFullScreenAd(
            "levels-win", [this] { called.push_back(engine::Time::time() - requestedAt); },
            [this] { succeeded.push_back(engine::Time::time() - requestedAt); });
    }
};

TEST_F(PostLevelInterstitialTest, AnAdClosedAfterTenSecondsContinuesOnceRightAfterTheClose) {
    BootReady();
    // 31 s is just past the 30-second gap; without this the request would take the no-ad path of
    // the gap test.
    engine::Clock::Advance(31.0);
    Request();
    // The overlay stands for one second before the ad, so 1.1 s is enough to find the ad up.
    Advance(1.1);
    EXPECT_EQ(succeeded.size(), 1u);
    EXPECT_FALSE(SalesPackageManager::Instance->needShowSale);
    ASSERT_TRUE(AdOverlay::IsShowing());
    EXPECT_TRUE(tasks->QuanPinAD->IsVisible());
    Advance(10.0);  // the player watches; game time stands still
    EXPECT_TRUE(called.empty());
    AdOverlay::Close();
    const auto closedFrame = engine::Time::frameCount();
    // -1 marks "not yet called". The loop gives up after five frames, so a continuation that never
    // comes fails the comparison below instead of hanging the test.
    std::int64_t calledFrame = -1;
    for (int i = 0; i < 5 && calledFrame < 0; ++i) {
        Step();
        if (!called.empty()) calledFrame = engine::Time::frameCount();
    }
    // The SDK's dismissal reaches the game loop one frame after the close, the facade's post one
    // later, and the one-frame wait one more.
    EXPECT_EQ(calledFrame, closedFrame + 3);
    // Longer than the 2-second wait of the gap path, so a second continuation from there would
    // show in the count.
    Advance(3.0);
    EXPECT_EQ(called.size(), 1u);
    EXPECT_FALSE(tasks->runAd);
    EXPECT_EQ(PlayerStatusData::Instance->interAdCount, 1);
}

TEST_F(PostLevelInterstitialTest, AnAdLostAtTheSecondCheckContinuesWithTheOverlayStillUp) {
    Settings([](platform::SdkSettings& s) { s.interstitial.loadSeconds = 1.0f; });
    BootReady();
    // The first ad loads in 1 s. The longer time then applies to the reload: with the ad expired
    // at 0.5 s, a new one cannot be ready when the check at 1 s looks for it.
    Settings([](platform::SdkSettings& s) { s.interstitial.loadSeconds = 5.0f; });
    engine::Clock::Advance(31.0);
    Request();
    Advance(0.5);
    NativeSdk::Expire(NativeSdk::Ad::Interstitial);
    Advance(1.0);
    ASSERT_EQ(called.size(), 1u);
    EXPECT_NEAR(called[0], 1.0f, 0.05f);
    EXPECT_TRUE(succeeded.empty());
    EXPECT_TRUE(SalesPackageManager::Instance->needShowSale);
    EXPECT_TRUE(tasks->QuanPinAD->IsVisible());
    EXPECT_FALSE(AdOverlay::IsShowing());
    // The continuation came but the overlay stayed, so on this path it goes away through an
    // explicit close.
    tasks->CloseQuanPinAD();
    EXPECT_FALSE(tasks->QuanPinAD->IsVisible());
}

TEST_F(PostLevelInterstitialTest, ARequestInsideTheGapStillSucceedsAndContinuesAfterTwoSeconds) {
    BootReady();
    Request();  // within 30 s of the start
    Advance(4.0);
    ASSERT_EQ(succeeded.size(), 1u);
    EXPECT_NEAR(succeeded[0], 1.0f, 0.05f);
    EXPECT_FALSE(SalesPackageManager::Instance->needShowSale);
    // Success was reported although the native side showed nothing, and the ad count below stays
    // at 0 for the same reason.
    EXPECT_EQ(NativeSdk::Shows(NativeSdk::Ad::Interstitial), 0);
    ASSERT_EQ(called.size(), 1u);
    EXPECT_NEAR(called[0], 3.0f, 0.05f);  // 1 s of overlay, then the 2-s wait
    EXPECT_EQ(PlayerStatusData::Instance->interAdCount, 0);
}

TEST_F(PostLevelInterstitialTest, NoInterstitialReadyContinuesAtOnceWithoutTheOverlay) {
    Settings([](platform::SdkSettings& s) { s.interstitial.fill = false; });
    BootAds();
    Advance(3.0);
    Request();
    // No frame runs between the request and this check, so the continuation ran inside
    // ShowFullScreenAd and the elapsed time is exactly 0.
    EXPECT_EQ(called, (std::vector<float>{0.0f}));
    EXPECT_FALSE(tasks->QuanPinAD);
    EXPECT_EQ(made, 0);
}

TEST_F(PostLevelInterstitialTest, TheOverlayIsMadeOnceAndReused) {
    BootReady();
    Request();
    // The no-ad path takes 3 s, so the first request is finished before the second one starts.
    Advance(4.0);
    const engine::Ref<engine::UIPanel> first = tasks->QuanPinAD;
    tasks->CloseQuanPinAD();
    Request();
    Advance(4.0);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(tasks->QuanPinAD, first);
    EXPECT_EQ(called.size(), 2u);
}

TEST_F(PostLevelInterstitialTest, ANullContinuationIsSkipped) {
    BootReady();
    engine::Clock::Advance(31.0);
    tasks->ShowFullScreenAd("levels-fail", nullptr, nullptr);
    Advance(1.1);
    ASSERT_TRUE(AdOverlay::IsShowing());
    AdOverlay::Close();
    Advance(3.0);
    // With both callbacks null, the cleared flag is the sign that the flow ran to its end.
    EXPECT_FALSE(tasks->runAd);
}

}  // namespace
