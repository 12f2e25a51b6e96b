/*
 * Shows the map's tutorial overlay on a button and follows it through opening, closing and the
 * callback. The overlay is made from its bundle as at boot and reached through its Instance.
 * Opening is gradual, with the light zooming in first, and the callback comes a moment after
 * closing, so the tests advance time between a call and its check. Besides the callback count,
 * they check that nothing is left on screen.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/Tutorial/InMapTutorial.h"
#include "tests/support/Harness.h"

namespace {

class InMapTutorialTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tutorial as the boot makes it, from its bundle.
        auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile("bootloader", false);
        ASSERT_TRUE(bundle);
        // The template comes from the bundle, so the bundle has to be loaded first. Unload(false)
        // then drops the bundle but leaves the created tutorial in use.
        engine::Templates::Instantiate("inmaptutorial");
        bundle->Unload(false);
        tutorial = InMapTutorial::Instance;
        ASSERT_NE(tutorial, nullptr);
        auto* canvas = engine::GameObject::Create<engine::RectTransform>("Bar");
        canvas->AddComponent<engine::Canvas>();
        target = engine::GameObject::Create<engine::RectTransform>("Button", canvas->transform());
        static_cast<engine::RectTransform*>(target->transform())->SetAnchoredPosition({300, -200});
        Step();
    }
    // An empty reference counts as off, so callers need no null check.
    bool On(const engine::Ref<engine::GameObject>& go) const { return go && go->activeSelf(); }
    bool SkipOn() const { return tutorial->SkipButton && tutorial->SkipButton->gameObject()->activeSelf(); }
    void Show(int& calls, float size = 1, float sizeY = 0) {
        // The callback holds a reference to the caller's counter, which must live until the
        // tutorial has closed.
        tutorial->ShowTutorial(
            target->transform(), "Look here", {0, 0}, size, 0, false, [&calls] { ++calls; }, sizeY);
    }

    InMapTutorial* tutorial = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(InMapTutorialTest, SkipAndATapOnTheFeatureEachCallBackOnce) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skip" : "tap");
        int calls = 0;
        Show(calls, 2, 1);
        // Just over one second lets the light finish its zoom; the arrow and the skip button are
        // expected from then on.
        Advance(1.05);
        EXPECT_TRUE(On(tutorial->TutorialArrowObject));
        EXPECT_TRUE(SkipOn());
        EXPECT_FLOAT_EQ(tutorial->HighLight->localScale().x, 2.0f);
        EXPECT_FLOAT_EQ(tutorial->HighLight->localScale().y, 1.0f);
        if (skip)
            tutorial->SkipButton->Invoke();
        else
            tutorial->HideTutorial(nullptr);  // the feature's own button ends it
        // Closing does not call back at once; the callback follows within the next 0.2 s.
        EXPECT_EQ(calls, 0);
        Advance(0.2);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(SkipOn());
        EXPECT_FALSE(On(tutorial->DarkMaskedImage));
        EXPECT_FLOAT_EQ(tutorial->HighLight->localScale().x, InMapTutorial::kFullLight);
        if (skip) tutorial->SkipButton->Invoke();
        // Once closed, a further skip or hide must not bring a second callback.
        tutorial->HideTutorial(nullptr);
        Advance(0.2);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(InMapTutorialTest, ClosedWhileTheLightZoomsInItStillCallsBackOnceAndLeavesNothingOnScreen) {
    int calls = 0;
    Show(calls);
    // At 0.3 s the light is still zooming in. The two seconds after the close go past the moment
    // when the arrow and skip button would have appeared, so a leftover reveal would be caught.
    Advance(0.3);
    tutorial->HideTutorial(nullptr);
    Advance(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(On(tutorial->TutorialArrowObject));
    EXPECT_FALSE(SkipOn());
    EXPECT_FALSE(On(tutorial->DarkMaskedImage));
}

TEST_F(InMapTutorialTest, OneAtATimeAndAnExplicitCallbackReplacesTheShownOne) {
    int first = 0, second = 0, explicitCalls = 0;
    Show(first);
    // The first tutorial is still up, so this call is dropped along with its callback. The
    // callback given to HideTutorial then runs in place of the first one's.
    Show(second);
    Advance(1.05);
    tutorial->HideTutorial([&] { ++explicitCalls; });
    Advance(0.2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(explicitCalls, 1);
    // The light and the arrow aim at the middle of the target.
    Show(first);
    Advance(1.05);
    auto* rt = static_cast<engine::RectTransform*>(target->transform());
    const engine::Rect r = rt->rect();
    // The rect is in the target's own space, so adding half its size to its corner finds the
    // middle wherever the pivot lies; TransformPoint turns that into a world position.
    const engine::Vector3 mid = rt->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    EXPECT_FLOAT_EQ(tutorial->TutorialArrowObject->transform()->position().x, mid.x);
    EXPECT_FLOAT_EQ(tutorial->HighLight->position().y, mid.y);
}

TEST_F(InMapTutorialTest, ASecondOneIsDestroyedAndTheBlockerIsTheMapsInputBlocker) {
    auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile("bootloader", false);
    // The id is kept and not the pointer, because the object is expected to be destroyed by the
    // next Step and an id can still be asked about.
    const engine::InstanceId again = engine::Templates::Instantiate("inmaptutorial")->GetInstanceID();
    bundle->Unload(false);
    Step();
    EXPECT_TRUE(log().Contains("Duplicate in map tutorial"));
    EXPECT_EQ(InMapTutorial::Instance, tutorial);
    EXPECT_FALSE(engine::Object::IsAlive(again));
    // Block is static and works through Instance, so this also shows that the duplicate's removal
    // left the first tutorial in charge.
    InMapTutorial::Block(true);
    EXPECT_TRUE(InMapTutorial::Blocking());
    EXPECT_TRUE(tutorial->InvisualBlock->activeSelf());
    InMapTutorial::Block(false);
    EXPECT_FALSE(InMapTutorial::Blocking());
}

}  // namespace
