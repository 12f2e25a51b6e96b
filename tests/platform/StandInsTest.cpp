#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "platform/AdOverlay.h"
#include "platform/PlatformSettings.h"
#include "platform/StandIns.h"
#include "platform/Threads.h"
#include "platform/UrlOpener.h"
#include "platform/java/Java.h"
#include "tests/support/Harness.h"

namespace {

using platform::JavaException;
using platform::JavaValue;

class StandInsTest : public engine::test::EngineTest {
  protected:
    // EngineTest::SetUp runs the static resets and starts the engine, so Ensure comes after it and
    // acts on the fresh engine.
    void SetUp() override {
        EngineTest::SetUp();
        platform::StandIns::Ensure();
    }
};

TEST_F(StandInsTest, BridgeValuesConvertLikeJavaAndRefuseOtherKinds) {
    // Widening works (int 7 as long long, 1.5f as double), but nothing is parsed, cut or turned
    // into text: "7" and 2.5 as int, and true as a string, throw.
    EXPECT_EQ(JavaValue(7).As<int>(), 7);
    EXPECT_EQ(JavaValue(7).As<long long>(), 7);
    EXPECT_EQ(JavaValue(1.5f).As<double>(), 1.5);
    EXPECT_EQ(JavaValue("text").As<std::string>(), "text");
    // Java null reads as the neutral value of each kind.
    EXPECT_EQ(JavaValue().As<std::string>(), "");
    EXPECT_FALSE(JavaValue().As<bool>());
    EXPECT_TRUE(JavaValue().As<platform::JavaObject>().IsNull());
    EXPECT_THROW(JavaValue("7").As<int>(), JavaException);
    EXPECT_THROW(JavaValue(2.5).As<int>(), JavaException);
    EXPECT_THROW(JavaValue(true).As<std::string>(), JavaException);
}

TEST_F(StandInsTest, TheLocaleSpeaksTheGamesLanguageUnlessTheSettingsNameOne) {
    platform::PlatformSettings::Reset();
    // Asks for the default locale anew on each call, so it reflects a language set just before.
    auto language = [] {
        return platform::JavaClass("java.util.Locale")
            .CallStatic<platform::JavaObject>("getDefault")
            .Call<std::string>("getLanguage");
    };
    struct Case {
        const char* game;
        const char* code;
    };
    // The bracketed part of a language name doesn't reach the code: "Chinese (Simplified)" gives
    // plain "zh".
    for (const Case& c : {Case{"German", "de"}, Case{"Chinese (Simplified)", "zh"}, Case{"English", "en"}}) {
        engine::Localization::SetCurrentLanguage(c.game, false);
        EXPECT_EQ(language(), c.code) << c.game;
    }
    // The game's language is still English from the last case, so "fr" can only come from the
    // settings, which take precedence.
    platform::PlatformSettings::SetDeviceLanguage("fr");
    EXPECT_EQ(language(), "fr");
    platform::PlatformSettings::Reset();
}

TEST_F(StandInsTest, UnknownClassesMethodsAndNullObjectsThrowJavaExceptions) {
    // A missing class throws as soon as the JavaClass is constructed, a missing method only when
    // it is called.
    EXPECT_THROW(platform::JavaClass("com.example.Missing"), JavaException);
    platform::JavaClass player(platform::StandIns::kPlayerClass);
    EXPECT_THROW(player.CallStatic("noSuchMethod"), JavaException);
    auto activity = player.GetStatic<platform::JavaObject>("currentActivity");
    ASSERT_FALSE(activity.IsNull());
    EXPECT_THROW(activity.Call("noSuchMethod"), JavaException);
    EXPECT_THROW(platform::JavaObject().Call("toString"), JavaException);
    // EXPECT_THROW checks just the exception's type, so the same call is made again here to look
    // at its message and stack trace.
    try {
        activity.Call("noSuchMethod");
    } catch (const JavaException& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchMethodError"), std::string::npos);
        EXPECT_FALSE(e.StackTrace().empty());
    }
}

TEST_F(StandInsTest, TheUiThreadRunsInOrderAndAStopRunsWhatIsQueuedThenRefuses) {
    // A plain vector, filled on the UI thread and read here. That relies on Stop returning only
    // after the queued tasks have finished.
    std::vector<int> ran;
    std::atomic<bool> onUi{true};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(platform::UiThread::Post([&, i] {
            if (!platform::UiThread::IsCurrent()) onUi = false;
            ran.push_back(i);
        }));
    platform::UiThread::Stop();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(onUi);
    EXPECT_FALSE(platform::UiThread::Post([&] { ran.push_back(9); }));
    // The Java route to the same stopped thread throws, where Post returns false.
    EXPECT_THROW(platform::JavaClass(platform::StandIns::kPlayerClass)
                     .GetStatic<platform::JavaObject>("currentActivity")
                     .Call("runOnUiThread", platform::JavaRunnable([] {})),
                 JavaException);
}

TEST_F(StandInsTest, SdkCallbacksRunOnTheirOwnThreadAtTheirTimeInOrder) {
    std::vector<std::string> got;
    // Posted out of time order on purpose, with delays of 0.5, 0.25, 0 and -3. The negative delay
    // counts as 0, and tasks due together keep their posting order, so "first" comes before it.
    platform::SdkThread::PostAfter(0.5, [&] { got.push_back("late"); });
    platform::SdkThread::PostAfter(
        0.25, [&] { got.push_back(platform::SdkThread::IsCurrent() ? "sdk" : "other"); });
    platform::SdkThread::Post([&] { got.push_back("first"); });
    platform::SdkThread::PostAfter(-3.0, [&] { got.push_back("negative is now"); });
    Step();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "negative is now"}));
    // With the 1/64 s of the Step above this makes about 0.27 s, past 0.25 but short of 0.5. The
    // next 0.3 s passes 0.5 as well.
    Advance(0.25);
    EXPECT_EQ(got.size(), 3u);
    Advance(0.3);
    EXPECT_EQ(got, (std::vector<std::string>{"first", "negative is now", "sdk", "late"}));
}

TEST_F(StandInsTest, GameLoopPostsRunOnTheGameThreadInTheNextFrame) {
    std::vector<int> got;
    // Hops from the SDK thread to the game thread, and a single Step must complete both hops. The
    // 1 is recorded only if the inner task really runs on the game thread.
    platform::SdkThread::Post([&] {
        platform::GameLoop::Post([&] {
            if (platform::GameLoop::IsGameThread()) got.push_back(1);
        });
    });
    Step();
    EXPECT_EQ(got, (std::vector<int>{1}));
}

TEST_F(StandInsTest, TheOverlayStopsGameTimeAndItsCloseButtonReportsWhetherItWasWatched) {
    std::vector<bool> closed;
    platform::AdOverlay::Present(
        {platform::AdOverlay::Kind::Rewarded, 2.0f, [&](bool w) { closed.push_back(w); }});
    ASSERT_TRUE(platform::AdOverlay::IsShowing());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // A second ad while one is in front is closed at once, unwatched.
    platform::AdOverlay::Present(
        {platform::AdOverlay::Kind::Interstitial, 0.0f, [&](bool w) { closed.push_back(w); }});
    // The refused ad's callback has already run when Present returns, with no frame in between,
    // while the first ad's callback is still waiting.
    EXPECT_EQ(closed, (std::vector<bool>{false}));
    engine::GameObject* root = platform::AdOverlay::Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->sceneHandle(), -1);
    auto* close = root->transform()->Find("Frame/Close")->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(close, nullptr);
    // Advance counts unscaled time, so the 2 s ad runs out although the overlay holds timeScale at
    // 0. Closing after that point is what makes the callback receive true.
    Advance(2.5);
    EXPECT_TRUE(platform::AdOverlay::Watched());
    close->Invoke();
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    EXPECT_FALSE(platform::AdOverlay::IsShowing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(StandInsTest, OnlyWebAddressesAreOpenedAndWithoutADesktopTheyAreLogged) {
    EXPECT_TRUE(platform::UrlOpener::Open("https://store.example/store/apps/details?id=a%3Bb"));
    EXPECT_FALSE(platform::UrlOpener::Open("file:///etc/passwd"));
    EXPECT_FALSE(platform::UrlOpener::Open("--help"));
    EXPECT_TRUE(log().Contains("Open URL (no desktop): https://store.example/store/apps/details?id=a%3Bb"));
    // Only the accepted address is recorded, with its %3B escape left as it was.
    EXPECT_EQ(platform::UrlOpener::Opened(),
              (std::vector<std::string>{"https://store.example/store/apps/details?id=a%3Bb"}));
}

}  // namespace
