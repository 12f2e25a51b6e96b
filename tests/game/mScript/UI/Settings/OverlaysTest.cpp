/*
 * Checks the windows that open over the game from the player settings: timed offers, rate-us,
 * sharing, locked features and card backs, with the links they open and the events they report.
 * Two clocks matter: the wall clock, from which offers and absences are measured, and game time,
 * moved by Advance, which runs animations and the ticker. Windows and overlays often change a
 * frame or more after the call, so the steps between a call and its check are part of the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/util/Clock.h"
#include "mScript/Card/Deck.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Statistic/Feedback.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/RateUs/RateUsUI.h"
#include "mScript/UI/Settings/CardCoverManager.h"
#include "mScript/UI/Settings/CardCoverSelectable.h"
#include "mScript/UI/Settings/PortraitUI.h"
#include "mScript/UI/Share/ShareUI.h"
#include "tests/game/mScript/UI/Settings/SettingsFixture.h"

namespace {

// Starts each test with no timed offer running and with links caught in a list instead of being
// launched.
class OverlaysTest : public SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Only the last argument is kept, as that is the link the tests compare. Returning true
        // tells the caller that the launch worked.
        platform::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        // No offer runs.
        const engine::DateTime old = engine::Clock::Now().AddDays(-3);
        Status().AddCardSamePriceStartTime = Status().DiscountLightningStartTime = old;
        Status().DiscountWildStartTime = Status().AddCardVideoStartTime = old;
        Step();
    }
    // Wall time and game time together, a second at a time, as the ticker sees them.
    void Wait(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The wall clock moves first, so the game second that follows runs the ticker against
            // the new time. One big jump would skip the ticks in between.
            engine::Clock::Advance(1.0);
            Advance(1.0);
        }
    }
    // Gives an empty string while the banner's text object does not exist yet, so a test can
    // compare without a null check.
    std::string Timer() { return Settings().TimerText ? Settings().TimerText->text() : std::string(); }
    // Only the wall clock moves between pause and resume, as when the player is in another app.
    // The Step lets the game act on the return before anything is checked.
    void Away(double seconds) {
        engine::Engine::SendApplicationPause(true);
        engine::Clock::Advance(seconds);
        engine::Engine::SendApplicationPause(false);
        Step();
    }
    std::vector<std::string> opened;
};

TEST_F(OverlaysTest, TheLowerNumberedOfTwoOffersRulesAndTheBannerGoesWhenTheLastSecondRunsOut) {
    const engine::DateTime now = engine::Clock::Now();
    // Offer 1 has a second left, offer 2 two hours.
    Status().DiscountLightningStartTime = now.AddSeconds(-(8 * 3600 - 1));
    // An offer lasts 8 hours, or 28800 seconds: a start 28799 seconds ago leaves one second, and a
    // start 6 hours ago leaves two hours.
    Status().DiscountWildStartTime = now.AddSeconds(-6 * 3600);
    EXPECT_EQ(PlayerSettingsUI::RunningWelfareOffer(Status(), now), 1);
    Settings().ShowWelfareTimeBanner("WelfareLightning", "Lightning on sale");
    int closed = 0;
    Settings().ShowWelfareTimeWindow([&closed] { ++closed; });
    Step();
    Step();
    ASSERT_TRUE(Visible(Settings().WelfareTimeBanner));
    ASSERT_TRUE(Visible(Settings().WelfareTimeWindow));
    // Called by hand so that both texts are filled while the last second is still left, without
    // waiting for a tick that would use it up.
    Settings().SetTimer();
    EXPECT_EQ(Timer(), "0:00:01");
    EXPECT_EQ(Settings().TimerTextWindow->text(), "0:00:01");
    EXPECT_EQ(Settings().WelfareTimeBg->sprite()->name, "WelfareBg1");
    // Then offer 2 takes over the countdown; the window and banner stay for it.
    Wait(2);
    // Two hours less two seconds is 1:59:58; only the hour is compared, so the exact tick does not
    // matter.
    EXPECT_EQ(Timer().substr(0, 2), "1:");
    // With none left the ticker hides both and clears the island's flag; the callback is not run.
    Status().DiscountWildStartTime = now.AddDays(-1);
    // The flag is set by hand, so finding it false afterwards shows that the ticker cleared it.
    AreaManager::Instance->isWelfareTimeTime = true;
    Wait(2);
    EXPECT_FALSE(Visible(Settings().WelfareTimeBanner));
    EXPECT_FALSE(Visible(Settings().WelfareTimeWindow));
    EXPECT_FALSE(AreaManager::Instance->isWelfareTimeTime);
    EXPECT_EQ(closed, 0);
}

TEST_F(OverlaysTest, AStartInTheFutureIsNoOfferAnywhere) {
    const engine::DateTime now = engine::Clock::Now();
    // A future start gives a negative elapsed time, which a bare "less than eight hours" check
    // would accept, so the start has to be compared as well.
    Status().AddCardSamePriceStartTime = now.AddHours(2);
    EXPECT_EQ(PlayerSettingsUI::RunningWelfareOffer(Status(), now), -1);
    int closed = 0;
    Settings().ShowWelfareTimeWindow([&closed] { ++closed; });
    EXPECT_EQ(closed, 1);  // nothing to show: the caller goes on at once
    Step();
    EXPECT_FALSE(Visible(Settings().WelfareTimeWindow));
    // The level table agrees.
    EnterLevel();
    auto* table = engine::GameObject::FindObjectOfType<LevelManager>();
    ASSERT_NE(table, nullptr);
    // The level must follow the same rule, or players would get the offer's price before it
    // starts.
    EXPECT_FALSE(table->Add5CardSamePrice);
}

TEST_F(OverlaysTest, TheCloseButtonRunsTheCallbackOnceAndPlayNowMovesToTheFurthestLevel) {
    Status().AddCardVideoStartTime = engine::Clock::Now().AddHours(-1);
    int closed = 0;
    Settings().ShowWelfareTimeWindow([&closed] { ++closed; });
    Advance(0.5);
    ASSERT_TRUE(Visible(Settings().WelfareTimeWindow));
    // The background's number is the offer's number, so this also shows that offer 3 is the one
    // running.
    EXPECT_EQ(Settings().WelfareTimeBg->sprite()->name, "WelfareBg3");
    // Hiding does not count as closing here: the callback belongs to OnWelfareTimeClose, and a
    // second call finds nothing left to run.
    Settings().HideWelfareTimeWindow();
    Settings().OnWelfareTimeClose();
    Settings().OnWelfareTimeClose();
    EXPECT_EQ(closed, 1);
    // From the banner: no callback.
    Settings().ShowWelfareTimeWindow();
    Advance(0.5);
    Settings().HideWelfareTimeWindow();
    Settings().OnWelfareTimeClose();
    EXPECT_EQ(closed, 1);

    // Play now on the island of the last unlocked area: its furthest level, no scene change.
    auto& areas = Progress().playerProgresionData.areaList;
    // Only area 0 stays open, so the target is the island the player is already on. Levels with
    // index 0 to 6 are open below, which makes 6 the furthest.
    for (size_t a = 0; a < areas.size(); ++a)
        areas[a].Locked = a > 0;
    for (size_t l = 0; l < areas[0].levelProgressionDatas.size(); ++l)
        areas[0].levelProgressionDatas[l].Locked = l > 6;
    Settings().ShowWelfareTimeWindow();
    Advance(0.5);
    Settings().WelfareTiemPlayNow();
    EXPECT_EQ(areas[0].CurrentLevelIndex, 6);
    EXPECT_FALSE(Visible(Settings().WelfareTimeWindow));
    EXPECT_FALSE(Transitor().LoadingScene());
    EXPECT_EQ(closed, 1);
}

TEST_F(OverlaysTest, TheRateUsWindowRemembersOnlyALongEnoughVisit) {
    engine::UIPanel* window = Settings().RateUsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Settings().RateUsWindow(), window);  // made once
    auto* rate = window->GetComponent<RateUsUI>();
    ASSERT_NE(rate, nullptr);
    struct Case {
        bool tapRate, tapFeedback;
        double away;
        bool rated, wrote;
    };
    // An absence of 10 seconds counts and one of 3 does not. With both taps only the feedback is
    // remembered, although the store is tapped last. Without a tap even a long absence records
    // nothing.
    for (const Case& c : {Case{true, false, 10.0, true, false}, Case{true, false, 3.0, false, false},
                          Case{true, true, 10.0, false, true}, Case{false, false, 10.0, false, false}}) {
        // Both flags are reset for each case, since a true left by the one before would hide a
        // missing write.
        Status().hasRateUs = Status().hasFeedBackUs = false;
        window->Show(false);
        Settings().DarkScreen->Show(false);
        if (c.tapFeedback) rate->ClickFeedBack();
        if (c.tapRate) rate->ClickRate();
        Away(c.away);
        Advance(1.0);
        EXPECT_EQ(Status().hasRateUs, c.rated) << c.away;
        EXPECT_EQ(Status().hasFeedBackUs, c.wrote) << c.away;
        // Any tap closes the window on return, even when the 3-second visit was too short to be
        // remembered.
        EXPECT_EQ(window->IsVisible(), !c.tapRate && !c.tapFeedback) << c.away;
        // The taps belong to that showing: a later absence changes nothing.
        Status().hasRateUs = Status().hasFeedBackUs = false;
        window->Show(false);
        Away(10.0);
        EXPECT_FALSE(Status().hasRateUs);
        EXPECT_TRUE(window->IsVisible());
        // Leaves the window closed, with time for it to go, so the next case starts from a new
        // showing.
        rate->closeWindow();
        Advance(1.0);
    }
    // The first case taps only the rating button, so its link is the first one recorded.
    EXPECT_EQ(opened.front(), Settings().RatingURL);
}

TEST_F(OverlaysTest, LinksOpenOnlyForHttpsAndMailtoAndTheFeedbackMailHasItsSubject) {
    // A space becomes %20, not a plus sign, and a real plus becomes %2B. Left as they are,
    // characters such as & and = would be read as part of the mail link's query.
    EXPECT_EQ(Feedback::fixString("Feed back"), "Feed%20back");
    EXPECT_EQ(Feedback::fixString("a+b&c=d?"), "a%2Bb%26c%3Dd%3F");
    Settings().SendMail();
    Settings().OpenPrivacy();
    Settings().Rating();
    // Must be fatal, as the lines below index into the list. The order is that of the calls: mail,
    // privacy, rating.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "mailto:" + Settings().FeedbackEmail + "?subject=Feed%20back");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(opened[1].rfind("https://", 0), 0u);
    EXPECT_NE(opened[1].find("/support/vantrel/policy.html"), std::string::npos);
    for (const char* bad :
         {"http://example.org/", "file:///etc/passwd", "javascript:alert(1)", "-a https://x"})
        EXPECT_FALSE(Feedback::OpenLink(bad)) << bad;
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(OverlaysTest, TheLockedFeatureWindowShowsAFrameLaterTheFirstTimeAndTakesTheLatestText) {
    Settings().ShowNeedUnlockWindow("Pass level 9 to unlock QUEST!");
    // The first call has yet to make the window, so nothing shows until the frames below have run.
    EXPECT_FALSE(Visible(Settings().NeedUnlockWindow));
    Step();
    Step();
    ASSERT_TRUE(Settings().NeedUnlockWindow);
    EXPECT_EQ(Settings().NeedUnlockWindowText->text(), "Pass level 9 to unlock QUEST!");
    // With rich text off, the message is drawn literally and markup in it has no effect.
    EXPECT_FALSE(Settings().NeedUnlockWindowText->supportRichText());
    Advance(0.6);
    EXPECT_TRUE(Visible(Settings().DarkScreen));
    // The window exists by now, so the text is replaced within the call and no frame is needed.
    Settings().ShowNeedUnlockWindow("Pass level 70 to unlock MASTER!");
    EXPECT_EQ(Settings().NeedUnlockWindowText->text(), "Pass level 70 to unlock MASTER!");
    // Closing starts hiding the overlay with the window's own out-animation.
    Settings().NeedUnlockWindow->Hide();
    // Only one frame passes, so the overlay has to begin hiding together with the window rather
    // than after it has gone.
    Step();
    EXPECT_FALSE(Settings().DarkScreen->IsVisible());
}

TEST_F(OverlaysTest, TheChosenCardBackIsTintedStoredAndDealtInTheNextLevel) {
    OpenPanel();
    // The chooser is a sibling of the settings panel, so it is looked up by name under their
    // common parent.
    engine::Transform* chooser = Settings().PlayerSettinsPanel->transform()->parent()->Find("CardCoverPanel");
    ASSERT_NE(chooser, nullptr);
    chooser->gameObject()->GetComponent<engine::UIPanel>()->Show(false);
    Step();
    auto* manager = chooser->gameObject()->GetComponent<CardCoverManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->CardCovers.size(), 3u);
    // Valid for 0 to 2 only, the range the size assertion above guarantees.
    auto cover = [&](int i) { return manager->CardCovers[static_cast<size_t>(i)].get(); };
    auto buttonShown = [&](int i) { return cover(i)->SelectButton->gameObject()->activeSelf(); };
    // The cover in use has no select button and carries its tint; the others keep the button and
    // stay white.
    EXPECT_FALSE(buttonShown(0));
    EXPECT_TRUE(buttonShown(1));
    EXPECT_EQ(cover(0)->BGImg->color(), cover(0)->Tint);
    cover(2)->Select();
    EXPECT_EQ(Status().CurrentCardThemeIndex, 2);
    EXPECT_TRUE(buttonShown(0));  // at once
    EXPECT_EQ(cover(0)->BGImg->color(), engine::Color::white());
    EXPECT_TRUE(buttonShown(2));  // its own look changes at the end of the frame
    Step();
    EXPECT_FALSE(buttonShown(2));
    EXPECT_EQ(cover(2)->BGImg->color(), cover(2)->Tint);
    Settings().Close(false);
    // Shows that the choice is stored and not just held in memory. The manager and cover pointers
    // belong to the session before this call and are not used after it.
    Restart();
    EXPECT_EQ(Status().CurrentCardThemeIndex, 2);
    EnterLevel();
    auto* deck = engine::GameObject::FindObjectOfType<Deck>();
    ASSERT_NE(deck, nullptr);
    // The theme's name is "cards" followed by the chosen index, here 2.
    EXPECT_EQ(deck->GetTheme(), "cards2");
}

TEST_F(OverlaysTest, AMissingWindowTemplateIsReportedAndNothingOpens) {
    // As when the data lacks them: nothing is made.
    for (const char* name : {"UIE - Guide", "UIE - FinishAllLevel"})
        engine::Templates::Register(name, [](engine::Transform*) -> engine::GameObject* { return nullptr; });
    // Both openers must cope with a template that yields null: the reference stays empty and an
    // error names the window.
    Settings().OpenGuide();
    Settings().ShowFinishAllLevelPopUp();
    Advance(0.5);
    EXPECT_FALSE(Settings().Guide);
    EXPECT_FALSE(Settings().EndGamePopup);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "The window UIE - Guide could not be made"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "The window UIE - FinishAllLevel could not be made"));
    // The overlays must stay hidden too, or they would darken the screen with no window on it to
    // close.
    EXPECT_FALSE(Visible(Settings().DarkScreen2));
    EXPECT_FALSE(Visible(Settings().DarkScreen));
}

TEST_F(OverlaysTest, PlayNowElsewhereOpensTheIslandOfTheLastUnlockedArea) {
    Status().AddCardVideoStartTime = engine::Clock::Now().AddHours(-1);
    auto& areas = Progress().playerProgresionData.areaList;
    for (size_t a = 0; a < areas.size(); ++a)
        areas[a].Locked = a > 1;
    // With every level of area 1 open, the furthest is the last, at index size - 1.
    for (auto& level : areas[1].levelProgressionDatas)
        level.Locked = false;
    // The player must start away from area 1; on the same island the button would only move to the
    // level and load nothing.
    ASSERT_EQ(Progress().GetCurrentAreaIndex(), 0);
    Settings().ShowWelfareTimeWindow();
    Advance(0.5);
    Settings().WelfareTiemPlayNow();
    // The level index is already set when the call returns, while the scene is still loading.
    EXPECT_EQ(areas[1].CurrentLevelIndex, static_cast<int>(areas[1].levelProgressionDatas.size()) - 1);
    EXPECT_TRUE(Transitor().LoadingScene());
    // Idle is part of the condition so that the wait cannot end on the scene's name alone while
    // the change is still going on.
    ASSERT_TRUE(RunUntil([&] { return Idle() && InScene("island"); }));
    EXPECT_EQ(Progress().GetCurrentAreaIndex(), 1);
}

TEST_F(OverlaysTest, ASavedCardThemeBeyondTheThemesIsClampedAtLoad) {
    // Written before the restart so that the bad value goes through loading. With three themes, 9
    // becomes the last valid index, 2, rather than going back to 0.
    Status().CurrentCardThemeIndex = 9;
    Restart();
    EXPECT_EQ(Status().CurrentCardThemeIndex, 2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Card theme 9 does not exist"));
}

TEST_F(OverlaysTest, TapsSharesAndClosesAreReported) {
    platform::PlatformSettings::SetInstalledPackages({ShareUI::kWhatsApp, ShareUI::kMessenger});
    TimeRecorder& r = Status().Recorder;
    // A token pays for one share. WhatsApp gets three, so its unpaid second tap is due to the
    // pause and not to a lack of tokens; the others get one, so their second tap finds none left.
    r.whatsAppCoinToken = 3;
    r.messengerCoinToken = r.textCoinToken = r.emailCoinToken = 1;
    // A last tap a day ago puts the first WhatsApp share outside the pause.
    Status().whatsAppCoinClickTime = engine::Clock::Now().AddDays(-1);
    RateUsUI* rate = Settings().RateUsWindow()->GetComponent<RateUsUI>();
    ASSERT_NE(rate, nullptr);
    // Looked up at each call rather than stored, so a case uses the share window as it is when the
    // case runs.
    auto share = [] { return Settings().shareUI.get(); };

    struct Case {
        const char* what;
        bool inLevel;
        std::function<void()> act;
        std::vector<std::string> reported;  // name, then the channel or outcome and the coins
    };
    // The order matters: tokens, the WhatsApp pause and the first-click flag carry over from case
    // to case. The level cases come last because nothing here leaves the level again.
    const Case cases[] = {
        {"panel, first tap",
         false,
         [] {
             // The flag adds a second event to one tap and is then used up, which is why the next
             // case reports only the button.
             Status().NewUserFristClick = true;
             Settings().Show(true);
         },
         {"settings-button", "new-user-first-click"}},
        {"panel again", false, [] { Settings().Show(true); }, {"settings-button"}},
        {"portrait", false, [] { Settings().ClickPortrait(); }, {"photoClick"}},
        {"share window, first tap",
         false,
         [] {
             // Set again, as the first case used it up; the share button reports a new user's
             // first click as well.
             Status().NewUserFristClick = true;
             Settings().OpenShareUI();
         },
         {"share-button", "new-user-first-click"}},
        {"whatsapp, paid",
         false,
         [&] { share()->ShareWhatsapp(); },
         {"share-click whatsapp", "share-reward whatsapp 3000"}},
        {"whatsapp in the pause", false, [&] { share()->ShareWhatsapp(); }, {"share-click whatsapp"}},
        {"messenger, paid",
         false,
         [&] { share()->ShareMessenger(); },
         {"share-click messenger", "share-reward messenger 3000"}},
        {"messenger again", false, [&] { share()->ShareMessenger(); }, {"share-click messenger"}},
        {"sms, paid", false, [&] { share()->ShareSMS(); }, {"share-click sms", "share-reward sms 500"}},
        {"mail, paid",
         false,
         [&] { share()->ShareEmail(); },
         {"share-click email", "share-reward email 500"}},
        {"mail again", false, [&] { share()->ShareEmail(); }, {"share-click email"}},
        {"share closed", false, [&] { share()->Close(); }, {"share-close"}},
        {"rate-us closed", false, [&] { rate->closeWindow(); }, {"rate-us-close close"}},
        {"rate-us after the store",
         false,
         [&] {
             // Closing reports one outcome for the whole showing: store after a rating tap, mail
             // after a feedback tap, and plain close with neither.
             rate->ClickRate();
             rate->closeWindow();
         },
         {"rate-us-close store"}},
        {"rate-us after the mail",
         false,
         [&] {
             rate->ClickFeedBack();
             rate->closeWindow();
         },
         {"rate-us-close mail"}},
        {"rate-us after both",
         false,
         [&] {
             // Two taps still give a single event, and the mail takes precedence over the store.
             rate->ClickRate();
             rate->ClickFeedBack();
             rate->closeWindow();
         },
         {"rate-us-close mail"}},
        {"panel in a level",
         true,
         [] {
             // Neither the panel nor the share window reports anything in a level, so the flag set
             // here must survive both; the portrait is still reported.
             Status().NewUserFristClick = true;
             Settings().Show(true);
         },
         {}},
        {"portrait in a level", true, [] { Settings().ClickPortrait(); }, {"photoClick"}},
        {"share window in a level", true, [] { Settings().OpenShareUI(); }, {}},
    };
    StatReporter::Capture capture;
    bool inLevel = false;
    for (const Case& c : cases) {
        // The level is entered once, at the first case that needs it, and the later ones stay in
        // it.
        if (c.inLevel && !inLevel) {
            EnterLevel();
            inLevel = true;
        }
        // Clearing right before the tap drops events from entering the level and from closing the
        // previous case's windows.
        capture.Clear();
        c.act();
        std::vector<std::string> reported;
        for (const auto& e : capture.Events()) {
            std::string line = e.name;
            // Empty fields are left out, so a plain tap gives "share-click sms" and a paid one
            // "share-reward sms 500".
            if (!e.fields.what.empty()) line += " " + e.fields.what;
            if (!e.fields.coins.empty()) line += " " + e.fields.coins;
            reported.push_back(line);
        }
        // The whole list is compared, so an extra, missing or reordered event fails the case that
        // its label names.
        EXPECT_EQ(reported, c.reported) << c.what;
        // The windows open, pay and close before the next tap.
        Advance(4.0);
        // The portrait window is hidden separately, and only if it was made and is showing, so
        // that it does not stay open into the next case.
        if (PortraitUI* portraits = Settings().PortraitWindow.get();
            portraits && Visible(portraits->PortraitWindow))
            portraits->Hide();
        Settings().Close(false);
        Advance(1.0);
    }
    EXPECT_TRUE(Status().NewUserFristClick);  // kept in a level
}

}  // namespace
