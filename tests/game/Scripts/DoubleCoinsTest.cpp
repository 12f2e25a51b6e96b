/*
 * Checks when a rewarded video pays out the doubled level total, and that it does so once. A small
 * component stands in for the end panel: it hooks its handlers to the ad wrapper, shows a video if
 * one is loaded, and otherwise runs the same handlers itself. The tests press it, move the
 * overlay's time, close the ad and compare the player's money.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/util/Clock.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "platform/AdOverlay.h"
#include "tests/game/Scripts/AdsFixture.h"

namespace {

using platform::AdOverlay;
using platform::NativeSdk;

// The end panel's double-coins offer as the table makes it: its two handlers on the video events,
// the double paid one frame after the reward arrives, the handlers taken off at the dismissal.
class DoubleCoinsOffer : public engine::Component {
  public:
    float total = 0.0f;
    bool registered = false;
    bool granted = false;
    std::int64_t rewardFrame = -1;
    std::int64_t paidFrame = -1;
    int backs = 0;

    void Press() {
        AdManagerWrapper* ads = AdManagerWrapper::Instance;
        // The wrapper keeps equal callbacks side by side, so a second press without this guard
        // would add both handlers again and could pay twice.
        if (!registered) {
            ads->SetVideoAdCallBack(true, nullptr, nullptr, {this, &DoubleCoinsOffer::OnBack},
                                    {this, &DoubleCoinsOffer::OnVideoSuccess});
            registered = true;
        }
        if (ads->CheckIfAdLoaded(AdType::VIDEO)) {
            ads->ShowVideo(true);
            return;
        }
        // With no video loaded, the handlers run in the order a watched video uses: finished
        // first, then dismissed.
        OnVideoSuccess();
        OnBack();
    }
    void OnVideoSuccess() {
        granted = true;
        rewardFrame = engine::Time::frameCount();
        StartRoutine(AdMoneyCo());
    }
    void OnBack() {
        ++backs;
        AdManagerWrapper::Instance->SetVideoAdCallBack(false, nullptr, nullptr,
                                                       {this, &DoubleCoinsOffer::OnBack},
                                                       {this, &DoubleCoinsOffer::OnVideoSuccess});
        registered = false;
    }
    engine::Routine AdMoneyCo() {
        // Takes off only the success handler; the dismiss handler stays so that OnBack still hears
        // the ad close.
        AdManagerWrapper::Instance->SetVideoAdCallBack(false, nullptr, nullptr, nullptr,
                                                       {this, &DoubleCoinsOffer::OnVideoSuccess});
        registered = false;
        // This wait puts the payment in the next frame, so paidFrame ends up as rewardFrame + 1.
        co_await engine::Wait::Frame();
        Singleton<PlayerMoneyManager>::Instance()->AddMoney(total);
        paidFrame = engine::Time::frameCount();
    }
};

class DoubleCoinsTest : public AdsTest {
  protected:
    DoubleCoinsOffer* offer = nullptr;
    void SetUp() override {
        AdsTest::SetUp();
        engine::GameObject::Create("PlayerMoneyManager")->AddComponent<PlayerMoneyManager>();
        offer = engine::GameObject::Create("EndPanel")->AddComponent<DoubleCoinsOffer>();
        offer->total = 350.0f;
    }
    // Needs BootAds or BootReady first, because that is where the player record is created.
    static float Coins() { return PlayerStatusData::Instance->CurrentMoney; }
};

TEST_F(DoubleCoinsTest, AWatchedVideoPaysTheLevelTotalOnceOneFrameAfterTheReward) {
    BootReady();
    const float before = Coins();
    offer->Press();
    Step();
    ASSERT_TRUE(AdOverlay::IsShowing());
    // The fixture's videos last 5 s, so 5.5 s earns the reward, yet nothing may be paid until the
    // ad is closed.
    Advance(5.5);
    EXPECT_EQ(Coins(), before);
    AdOverlay::Close();
    Advance(1.0);
    EXPECT_EQ(Coins(), before + 350.0f);
    EXPECT_EQ(offer->paidFrame, offer->rewardFrame + 1);
    EXPECT_EQ(offer->backs, 1);
    // The counts are unsigned, so a sum of 0 means both lists are empty.
    EXPECT_EQ(wrapper->VideoOnFinishedEvent.Count() + wrapper->VideoOnDismissEvent.Count(), 0u);
    // A later video of another feature does not reach the panel.
    Advance(2.0);
    wrapper->ShowVideo(true);
    Step();
    Advance(5.5);
    AdOverlay::Close();
    Advance(1.0);
    EXPECT_EQ(Coins(), before + 350.0f);
}

TEST_F(DoubleCoinsTest, WithoutFillTheDoubleIsPaidAtOnceWithoutAnAd) {
    Settings([](platform::SdkSettings& s) { s.rewarded.fill = false; });
    BootAds();
    // Ads would have loaded by now, so the missing one is due to fill being off and not to a short
    // wait.
    Advance(3.0);
    const float before = Coins();
    offer->Press();
    // This single step is the frame the payment routine waits for.
    Step();
    EXPECT_FALSE(AdOverlay::IsShowing());
    EXPECT_EQ(Coins(), before + 350.0f);
    EXPECT_EQ(NativeSdk::Shows(NativeSdk::Ad::Rewarded), 0);
    EXPECT_EQ(offer->backs, 1);
}

TEST_F(DoubleCoinsTest, AVideoClosedEarlyGrantsNothing) {
    BootReady();
    const float before = Coins();
    offer->Press();
    Step();
    // Only 2 s of the 5 s video, so the dismissal arrives without a reward.
    Advance(2.0);
    AdOverlay::Close();
    Advance(1.0);
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(offer->granted);
    EXPECT_EQ(offer->backs, 1);
}

}  // namespace
