#pragma once

#include <string>

#include "InBox/InBoxManager.h"
#include "Notification/myNotificationManager.h"
#include "Scripts/AdManagerWrapper.h"
#include "engine/util/Clock.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/IntervalLoot.h"
#include "mScript/DailyBonus/NotCoinWindow.h"
#include "mScript/DailyBonus/VideoBonus.h"
#include "mScript/DailyBonus/VideoBonusColum.h"
#include "platform/AdOverlay.h"
#include "platform/PlatformSettings.h"
#include "tests/app/economy/EconomyFixture.h"

// A returning player's game with the recurring rewards made at boot: the daily-bonus panel, the
// inbox and the reminders. Videos load in 0.2 s and count as watched after 1 s; interstitials never fill.
class RecurringTest : public EconomyTest {
  protected:
    RecurringTest() = default;
    explicit RecurringTest(engine::test::HarnessOptions options) : EconomyTest(options) {}

    void BeforeBoot() override {
        const bool fill = VideosFill();
        platform::PlatformSettings::UpdateSdk([fill](platform::SdkSettings& s) {
            s.mediationInitSeconds = 0.2f;
            s.rewarded.loadSeconds = 0.2f;
            s.rewarded.videoSeconds = 1.0f;
            s.rewarded.fill = fill;
            s.interstitial.fill = false;
        });
    }
    virtual bool VideosFill() const { return true; }

    void SetUp() override {
        EconomyTest::SetUp();
        WaitForRecurring();
    }
    void RestartGame() {
        Restart();
        WaitForRecurring();
    }
    static void WaitForRecurring() {
        ASSERT_TRUE(StepUntil(
            [] {
                return DailyBonusPanel::Instance && InBoxManager::Instance && myNotificationManager::Instance;
            },
            5.0));
        StepFrames(2);
    }

    static DailyBonusPanel& Panel() { return *DailyBonusPanel::Instance; }
    static IntervalLoot& Pot() { return *Panel().IntervalLoot; }
    static NotCoinWindow& NotCoin() { return *Panel().NotCoinWindow; }
    static VideoBonus& Bar() { return *Panel().VideoColumn; }
    static VideoBonusColum& Slots() { return *Panel().VideoBonusColum; }
    static TimeRecorder& Recorder() { return Status().Recorder; }

    static void VideoReady() {
        ASSERT_TRUE(
            StepUntil([] { return AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO); }, 10.0));
    }
    // Lets the shown advertisement play out and closes it (the reward comes first, then the dismissal).
    static void WatchVideo() {
        ASSERT_TRUE(StepUntil([] { return platform::AdOverlay::IsShowing(); }, 3.0));
        Advance(1.2);
        platform::AdOverlay::Close();
        StepFrames(3);
    }
    // Closes the advertisement before it counts.
    static void SkipVideo() {
        ASSERT_TRUE(StepUntil([] { return platform::AdOverlay::IsShowing(); }, 3.0));
        platform::AdOverlay::Close();
        StepFrames(3);
    }
    // Wall clock and game time move on together (the harness keeps the clock fixed otherwise).
    static void Pass(double seconds) {
        engine::Clock::Advance(seconds);
        Advance(seconds);
    }
    // The pot's last gift this many seconds ago.
    static void LastGiftAgo(double seconds) {
        Recorder().LastGetGift = engine::Clock::Now().AddSeconds(-seconds);
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    static bool Active(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    template <class T>
    static bool Active(const engine::Ref<T>& c) {
        return c && c->gameObject()->activeSelf();
    }
};
