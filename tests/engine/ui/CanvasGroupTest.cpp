/*
 * Checks how a CanvasGroup changes the drawing and hit testing of the image below it, and that
 * removed components stop having an effect. The tests change a component, step, then read the
 * quads and vertices of the last frame, so a change shows in those only after a step.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/render/ColorEffect.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// An overlay canvas with a grouped panel, and a white image in the middle of the screen under it.
class CanvasGroupTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvasGo = GameObject::Create<RectTransform>("Canvas");
        canvasGo->AddComponent<Canvas>();
        panel = GameObject::Create<RectTransform>("Panel", canvasGo->transform());
        group = panel->AddComponent<CanvasGroup>();
        imageGo = GameObject::Create<RectTransform>("Image", panel->transform());
        image = imageGo->AddComponent<Image>();
    }

    static int Quads() { return RenderPipeline::lastFrame().quadCount(); }
    // Needs a drawn quad, so the tests assert the quad count before calling it.
    static int FirstAlpha() { return RenderPipeline::lastFrame().vertices().at(0).a; }
    static GameObject* HitAtCentre() {
        return EventSystem::Raycast(Vector2(Screen::width() / 2.0f, Screen::height() / 2.0f));
    }

    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* imageGo = nullptr;
    Image* image = nullptr;
};

TEST_F(CanvasGroupTest, GroupAlphaScalesWhatIsDrawnAndZeroDrawsNothing) {
    group->SetAlpha(0.5f);
    Step();
    ASSERT_EQ(Quads(), 1);
    // 0.5 x 255 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(FirstAlpha(), 128, 1);
    group->SetAlpha(0);
    Step();
    EXPECT_EQ(Quads(), 0);
    group->SetAlpha(1);
    Step();
    ASSERT_EQ(Quads(), 1);
    EXPECT_EQ(FirstAlpha(), 255);
}

TEST_F(CanvasGroupTest, AGroupIgnoringItsParentsShowsUnderATransparentOne) {
    auto* inner = imageGo->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    group->SetAlpha(0);
    Step();
    EXPECT_EQ(Quads(), 0);
    // The inner 0.5 is multiplied by the outer 0 until the outer group is ignored; then it stands
    // alone and gives about 128.
    inner->SetIgnoreParentGroups(true);
    Step();
    ASSERT_EQ(Quads(), 1);
    EXPECT_NEAR(FirstAlpha(), 128, 1);
    inner->SetIgnoreParentGroups(false);
    Step();
    EXPECT_EQ(Quads(), 0);
}

TEST_F(CanvasGroupTest, ATransparentGroupStillTakesClicksUnlessItLetsThemThrough) {
    group->SetAlpha(0);
    Step();
    EXPECT_EQ(HitAtCentre(), imageGo);
    // No step follows, so the raycast has to read the flag as it is now, not as it was in the last
    // frame.
    group->blocksRaycasts = false;
    EXPECT_EQ(HitAtCentre(), nullptr);
}

TEST_F(CanvasGroupTest, ARemovedGraphicOrEffectNoLongerDraws) {
    auto* effect = imageGo->AddComponent<ColorEffect>();
    effect->dissolve = 1;  // fully faded
    Step();
    EXPECT_EQ(Quads(), 0);
    GameObject::Destroy(effect);
    // Destruction happens at the end of a frame, so the first step may still draw with the effect
    // and the second shows the image without it.
    StepFrames(2);
    ASSERT_EQ(Quads(), 1);
    GameObject::Destroy(image);
    StepFrames(2);
    EXPECT_EQ(Quads(), 0);
    // The fixture's image pointer refers to the destroyed component by now, so the new one is
    // checked only through the drawn quads.
    imageGo->AddComponent<Image>();
    Step();
    EXPECT_EQ(Quads(), 1);
}

}  // namespace
