/*
 * Checks that a button shrinks while pressed, returns to its size on release and reports its
 * click, even with game time stopped. The pointer handlers are called directly, so no canvas,
 * raycast or simulated input is involved.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/PointerEventData.h"
#include "engine/panel/UIButton.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

class UIButtonTest : public test::EngineTest {
  protected:
    // Each step lasts 0.05 s, so three frames give the animation 0.15 s.
    UIButtonTest() : EngineTest({.fixedStep = 0.05}) {}
};

TEST_F(UIButtonTest, DipsWhilePressedEvenWithTimeStoppedAndStillClicks) {
    GameObject* go = GameObject::Create<RectTransform>("UndoButton");
    go->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 1.0f));
    auto* button = go->AddComponent<UIButton>();
    int clicks = 0;
    button->onClick.Add(go, [&] { ++clicks; });
    PointerEventData e;
    Time::SetTimeScale(0.0f);
    button->OnPointerDown(e);
    StepFrames(3);
    // The dip is relative to the button's own scale: 2.0 * 0.9 = 1.8.
    EXPECT_NEAR(go->transform()->localScale().x, 1.8f, 1e-4f);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    StepFrames(3);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(clicks, 1);
    Time::SetTimeScale(1.0f);

    // Not interactable: no dip, no click.
    button->SetInteractable(false);
    button->OnPointerDown(e);
    button->OnPointerClick(e);
    StepFrames(3);
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
