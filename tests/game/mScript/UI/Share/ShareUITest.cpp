/*
 * Plays the share window inside the headless game and measures what a share pays, what it sends
 * out and what is left to earn. The fixture launches a returning player, then sets the installed
 * packages, the reward tokens and the last click time, which together decide whether a share pays.
 * Tests open the window through the settings UI, call a share method and compare the balance
 * before and after. The wall clock decides when the WhatsApp pause is over, while game frames run
 * the waits and refresh the window, so a test that waits out the pause has to move both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/util/Clock.h"
#include "engine/util/Files.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/Share/ShareUI.h"
#include "platform/android/IntentStandIns.h"
#include "tests/game/mScript/UI/Settings/SettingsFixture.h"

namespace {

class ShareUITest : public SettingsTest {
  protected:
    // The base goes first: its launch resets the platform settings, which would wipe the package
    // list, and creates the player status that the rest of this method writes to.
    void SetUp() override {
        SettingsTest::SetUp();
        platform::PlatformSettings::SetInstalledPackages(
            {"com.example.other", ShareUI::kWhatsApp, ShareUI::kMessenger});
        TimeRecorder& r = Status().Recorder;
        // The tokens left also set the WhatsApp price at 1000 coins each: 3 left pays 3000, then
        // 2000, then 1000.
        r.whatsAppCoinToken = 3;
        r.messengerCoinToken = r.textCoinToken = r.emailCoinToken = 1;
        // A click a day old lies far outside the three-minute pause, so the first WhatsApp share
        // of a test can pay.
        Status().whatsAppCoinClickTime = engine::Clock::Now().AddDays(-1);
        // Keeps the last argument, the link itself, and reports success, so nothing is opened
        // outside the test.
        platform::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv.back());
            return true;
        });
    }
    // Dereferences without a check, so OpenShare has to come first.
    ShareUI& Share() { return *Settings().shareUI; }
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    void OpenShare() {
        Settings().OpenShareUI();
        Advance(1.0);
        ASSERT_TRUE(Settings().shareUI);
    }
    // Coins after the share's one-second wait and the burst's flight.
    float PaidBy(const std::function<void()>& share) {
        const float before = Status().CurrentMoney;
        share();
        Advance(4.0);
        return Status().CurrentMoney - before;
    }
    // An empty name means the badge has no image or no sprite.
    std::string Badge() {
        const engine::Image* bg = Share().whatsAppCountBg.get();
        return bg && bg->sprite() ? bg->sprite()->name : std::string();
    }
    // Wall time and game time together, as a player waits.
    void Wait(double seconds) {
        // The clock jumps the whole way but at most 3 s of frames are run: Wait(181) moves the
        // clock 181 s and plays 192 frames of 1/64 s.
        engine::Clock::Advance(seconds);
        Advance(seconds < 3.0 ? seconds : 3.0);
    }
    std::vector<std::string> launched;
};

TEST_F(ShareUITest, WhatsAppPaysThreeTimesADayWithAPauseBetweenAndLessEachTime) {
    OpenShare();
    EXPECT_TRUE(On(Share().whatsApp));
    EXPECT_EQ(Share().whatsAppCoinText->text(), "3000");
    EXPECT_EQ(Share().whatsAppCountText->text(), "3");
    EXPECT_EQ(Badge(), "red");
    // Written as a negated comparison so that zero and a negative remainder both count as no
    // pause.
    EXPECT_FALSE(ShareUI::CanShareRewardTime() > 0.0f);

    EXPECT_FLOAT_EQ(PaidBy([&] { Share().ShareWhatsapp(); }), 3000.0f);
    EXPECT_EQ(Share().whatsAppCountText->text(), "2");
    EXPECT_EQ(Share().whatsAppCoinText->text(), "2000");
    EXPECT_NE(Badge(), "red");
    Wait(1.0);
    // A little under 180 s is left, which reads 02:5x; comparing the minutes alone leaves room for
    // the seconds already gone.
    EXPECT_EQ(Share().whatsAppTimeText->text().substr(0, 3), "02:");
    EXPECT_GT(ShareUI::CanShareRewardTime(), 170.0f);
    EXPECT_LE(ShareUI::CanShareRewardTime(), 180.0f);
    EXPECT_FALSE(ShareUI::CanShareReward() && Status().Recorder.messengerCoinToken == 0);

    // During the pause the text goes out unpaid.
    const size_t sent = platform::IntentStandIns::StartedIntents().size();
    EXPECT_FLOAT_EQ(PaidBy([&] { Share().ShareWhatsapp(); }), 0.0f);
    // One more intent and an unchanged token count show that the share itself went through and
    // cost no reward.
    EXPECT_EQ(platform::IntentStandIns::StartedIntents().size(), sent + 1);
    EXPECT_EQ(Status().Recorder.whatsAppCoinToken, 2);

    // One second past the 180 s pause; the extra two seconds of frames give the countdown time to
    // notice and clear its text.
    Wait(181.0);
    Advance(2.0);
    EXPECT_EQ(Badge(), "red");
    EXPECT_EQ(Share().whatsAppTimeText->text(), "");
    EXPECT_FLOAT_EQ(ShareUI::CanShareRewardTime(), 0.0f);
    EXPECT_FLOAT_EQ(PaidBy([&] { Share().ShareWhatsapp(); }), 2000.0f);
    Wait(181.0);
    Advance(2.0);
    EXPECT_FLOAT_EQ(PaidBy([&] { Share().ShareWhatsapp(); }), 1000.0f);
    // The third paid: the coin mark goes, the badge keeps its last text.
    EXPECT_FALSE(On(Share().whatsAppCoin));
    EXPECT_EQ(Share().whatsAppCountText->text(), "1");
    Wait(181.0);
    // The pause is over here, so it is the empty token count alone that stops the payment. The
    // next check shows that an unpaid share starts no new pause.
    EXPECT_FLOAT_EQ(PaidBy([&] { Share().ShareWhatsapp(); }), 0.0f);
    EXPECT_FLOAT_EQ(ShareUI::CanShareRewardTime(), 0.0f);

    // This is the intent of the unpaid share just above, so the checks below also show that a
    // share without a reward still carries the full text.
    const platform::IntentStandIns::Started last = platform::IntentStandIns::StartedIntents().back();
    EXPECT_EQ(last.action, "android.intent.action.SEND");
    EXPECT_EQ(last.component, "com.whatsapp/com.whatsapp.ContactPicker");
    EXPECT_EQ(last.type, "text/plain");
    EXPECT_EQ(last.chooserTitle, "share");
    EXPECT_EQ(last.extras.at("android.intent.extra.TEXT"), ShareUI::DefaultShareText());
    // Every started intent is kept in the data folder.
    std::string recorded;
    ASSERT_TRUE(engine::Files::ReadAllText(dataDir() + "/" + platform::IntentStandIns::kFileName, recorded));
    EXPECT_NE(recorded.find("com.whatsapp.ContactPicker"), std::string::npos);
}

TEST_F(ShareUITest, MessengerSmsAndMailPayOnceADayAndTheRollOverBringsThemBack) {
    OpenShare();
    // Member pointers let one loop run the three shares through the same two checks.
    struct Case {
        const char* name;
        void (ShareUI::*share)();
        float pays;
    };
    for (int day = 0; day < 2; ++day) {
        for (const Case& c :
             {Case{"messenger", &ShareUI::ShareMessenger, 3000.0f}, Case{"sms", &ShareUI::ShareSMS, 500.0f},
              Case{"mail", &ShareUI::ShareEmail, 500.0f}}) {
            // The first call spends the single token and the second finds none, so the pair pays
            // 3000 then 0 for Messenger.
            EXPECT_FLOAT_EQ(PaidBy([&] { (Share().*c.share)(); }), c.pays) << c.name << " day " << day;
            EXPECT_FLOAT_EQ(PaidBy([&] { (Share().*c.share)(); }), 0.0f) << c.name << " again";
        }
        EXPECT_FALSE(On(Share().messengerCoin));
        EXPECT_FALSE(On(Share().textCoin));
        EXPECT_FALSE(On(Share().emailCoin));
        // The window stays open over the roll-over, so UpdateUI is called to bring the coin marks
        // in line with the new tokens. The second pass then proves by payment that all three came
        // back.
        Status().Recorder.RefreshToken(1.0);
        Share().UpdateUI();
        EXPECT_TRUE(On(Share().messengerCoin));
    }
    // The mail share opens a mailto link with the invitation, spaces as %20.
    ASSERT_FALSE(launched.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(launched.back().rfind("mailto:?subject=&body=Do%20you%20like%20Soltaire%3F", 0), 0u);
    // A local copy, which keeps the pointer taken in the loop valid. The loop ends on the last of
    // the four SMS intents.
    const auto started = platform::IntentStandIns::StartedIntents();
    const platform::IntentStandIns::Started* sms = nullptr;
    for (const auto& i : started)
        if (i.data == "smsto:") sms = &i;
    ASSERT_NE(sms, nullptr);
    EXPECT_EQ(sms->action, "android.intent.action.SENDTO");
    EXPECT_TRUE(sms->chooserTitle.empty());
    EXPECT_EQ(sms->extras.at("sms_body"), ShareUI::DefaultShareText());
}

TEST_F(ShareUITest, TheDailyBadgeAsksOnlyForWhatsAppAndMessengerRewards) {
    TimeRecorder& r = Status().Recorder;
    EXPECT_TRUE(ShareUI::CanShareReward());
    r.whatsAppCoinToken = 0;
    EXPECT_TRUE(ShareUI::CanShareReward());
    r.messengerCoinToken = 0;
    EXPECT_FALSE(ShareUI::CanShareReward());  // SMS and mail left: no badge
    r.messengerCoinToken = 1;
    // The Messenger token is still there, but a token counts only while its app is installed.
    platform::PlatformSettings::SetInstalledPackages({});
    EXPECT_FALSE(ShareUI::CanShareReward());
    // A saved count past the three rewards is read as three.
    platform::PlatformSettings::SetInstalledPackages({ShareUI::kWhatsApp});
    // Set before opening, because opening the window is what brings the 7 down to 3 and stores it
    // back.
    r.whatsAppCoinToken = 7;
    OpenShare();
    EXPECT_EQ(Share().whatsAppCoinText->text(), "3000");
    EXPECT_EQ(r.whatsAppCoinToken, 3);
    EXPECT_FALSE(On(Share().messenger));
}

TEST_F(ShareUITest, TheMapsShareBadgeGoesWhenNothingIsLeftToEarnAndComesBackAfterThePause) {
    ASSERT_NE(DailyBonusPanel::Instance, nullptr);
    SignAnimation* badge = DailyBonusPanel::Instance->shareSignAnimation.get();
    ASSERT_NE(badge, nullptr);
    // Both halves are needed: the object can be active with its sequence stopped.
    auto wiggling = [badge] { return badge->gameObject()->activeSelf() && badge->SequenceStatus(); };
    auto setWiggling = [badge] {
        badge->gameObject()->SetActive(true);
        if (!badge->SequenceStatus()) badge->StartJump();
    };
    OpenShare();
    TimeRecorder& r = Status().Recorder;

    // Closing while a reward is left keeps the badge; closing with none left takes it away.
    setWiggling();
    Share().Close();
    EXPECT_TRUE(wiggling());
    r.whatsAppCoinToken = r.messengerCoinToken = 0;
    Share().Close();
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    EXPECT_FALSE(badge->SequenceStatus());

    // A paid WhatsApp share starts the pause; its end brings the badge back wiggling.
    r.whatsAppCoinToken = 3;
    OpenShare();
    EXPECT_FLOAT_EQ(PaidBy([&] { Share().ShareWhatsapp(); }), 3000.0f);
    ASSERT_TRUE(Share().countdownRunning());
    // 100 s is inside the pause and 81 more make 181, just past it.
    Wait(100.0);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    Wait(81.0);
    Advance(2.0);
    EXPECT_FALSE(Share().countdownRunning());
    EXPECT_TRUE(wiggling());

    // A pause that ends with both apps gone stops and hides it.
    EXPECT_FLOAT_EQ(PaidBy([&] { Share().ShareWhatsapp(); }), 2000.0f);
    ASSERT_TRUE(Share().countdownRunning());
    // One WhatsApp token remains, so the missing apps are what leaves nothing to earn when the
    // pause ends.
    platform::PlatformSettings::SetInstalledPackages({});
    Wait(181.0);
    Advance(2.0);
    EXPECT_FALSE(Share().countdownRunning());
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    EXPECT_FALSE(badge->SequenceStatus());
}

TEST_F(ShareUITest, AnAppRemovedWhileAwayLosesItsButtonAtTheReturn) {
    OpenShare();
    ASSERT_TRUE(On(Share().whatsApp));
    engine::Engine::SendApplicationPause(true);
    // Changed between pause and resume, so the button can only follow if the installed apps are
    // looked up again on return.
    platform::PlatformSettings::SetInstalledPackages({ShareUI::kMessenger});
    engine::Engine::SendApplicationPause(false);
    Step();
    EXPECT_FALSE(On(Share().whatsApp));
    EXPECT_TRUE(On(Share().messenger));
}

TEST_F(ShareUITest, RewardsAndTokensSurviveARestart) {
    OpenShare();
    EXPECT_FLOAT_EQ(PaidBy([&] { Share().ShareWhatsapp(); }), 3000.0f);
    EXPECT_FLOAT_EQ(PaidBy([&] { Share().ShareMessenger(); }), 3000.0f);
    // Taken as values, since Restart shuts the engine down and Status() afterwards reads the newly
    // loaded player.
    const float coins = Status().CurrentMoney;
    const engine::DateTime clicked = Status().whatsAppCoinClickTime;
    Restart();
    EXPECT_FLOAT_EQ(Status().CurrentMoney, coins);
    EXPECT_EQ(Status().Recorder.whatsAppCoinToken, 2);
    EXPECT_EQ(Status().Recorder.messengerCoinToken, 0);
    // The unused SMS token must come back as 1, which tells a real load from tokens that were all
    // cleared.
    EXPECT_EQ(Status().Recorder.textCoinToken, 1);
    EXPECT_EQ(Status().whatsAppCoinClickTime, clicked);
}

}  // namespace
