/*
 * Checks that the tween shortcuts bring UI properties to their targets over time, and that a tween
 * whose target is destroyed stops without completing. The fixture makes one element with an image
 * and a canvas group. Each test starts tweens and moves engine time on with Advance().
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

class UITweenTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        go = GameObject::Create<RectTransform>("Element", canvas->transform());
        rt = static_cast<RectTransform*>(go->transform());
        image = go->AddComponent<Image>();
        group = go->AddComponent<CanvasGroup>();
    }
    GameObject* go = nullptr;
    RectTransform* rt = nullptr;
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(UITweenTest, ShortcutsReachTheirEndValues) {
    image->type = Image::Type::Filled;
    image->SetFillAmount(0);
    UITween::Fade(image, 0.25f, 1.0f);
    UITween::Fade(group, 0.5f, 1.0f);
    UITween::Fill(image, 0.75f, 1.0f);
    UITween::Size(rt, Vector2(300, 40), 1.0f);
    UITween::AnchorPos(rt, Vector2(-120, 60), 1.0f);
    // Halfway through, the alpha must have left its start of 1 without having reached 0.25, which
    // rules out a jump to the end.
    Advance(0.5);
    EXPECT_GT(image->color().a, 0.25f);
    EXPECT_LT(image->color().a, 1.0f);
    // In total 1.1 seconds, past the duration of 1, so the values must be exactly the targets.
    Advance(0.6);
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
    EXPECT_EQ(rt->sizeDelta(), Vector2(300, 40));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-120, 60));
}

TEST_F(UITweenTest, DestroyedTargetEndsSilently) {
    bool completed = false;
    UITween::Fade(image, 0, 1.0f).OnComplete([&] { completed = true; });
    Advance(0.3);
    // Destroys just the image component at 0.3 of 1 second; the second that follows would have
    // been long enough to finish the tween.
    GameObject::Destroy(image);
    Advance(1.0);
    EXPECT_FALSE(completed);
}

}  // namespace
