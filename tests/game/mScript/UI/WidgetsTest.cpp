/*
 * Checks the timing of four small UI widgets: the wiggling badge, the button cool-down, the scroll
 * hint and the pulsing button. The tests build bare objects by hand instead of loading game
 * scenes, wire the widget's public fields, then step a fixed number of frames and read back the
 * transform, the enabled state or the active flag. Since frames have a fixed length, a test can
 * name the moment at which a pose is due.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/UI/AnimationScript/BtnAni.h"
#include "mScript/UI/AnimationScript/CoinBlastTemplate.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/ButtonTimer.h"
#include "mScript/UI/ScrollRectIndicator.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "tests/support/Harness.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// The cast is unchecked, so pass only objects made with a RectTransform, as UiObject does.
RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

GameObject* UiObject(const char* name, engine::Transform* parent = nullptr) {
    return GameObject::Create<RectTransform>(name, parent);
}

// Signed z angle in (-180, 180].
float ZAngle(const engine::Transform* t) {
    // Turns the 0 to 360 reading into a signed one: 350 becomes -10, while 180 stays 180.
    float z = t->localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

}  // namespace

// 1/48 s frames land exactly on the wiggle's twelfths of a second.
class SignAnimationTest : public engine::test::EngineTest {
  protected:
    // A twelfth of a second is then 4 whole frames, and the 2 s pause is 96.
    SignAnimationTest() : EngineTest({.fixedStep = 1.0 / 48.0}) {}

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* button = UiObject("Button");
        GameObject* badge = UiObject("Badge", button->transform());
        // A start away from the wiggle's own position makes it visible whether a call moved the
        // badge or left it alone.
        Rect(badge)->SetAnchoredPosition({40, 40});
        sign = button->AddComponent<SignAnimation>();
        // The component sits on the button but moves the child named here, so the button itself
        // stays still.
        sign->SignJump = Rect(badge);
    }
    RectTransform* badge() const { return sign->SignJump.get(); }

    SignAnimation* sign = nullptr;
};

TEST_F(SignAnimationTest, WigglesInThreeSecondCyclesUntilStopped) {
    sign->StartJump();
    EXPECT_TRUE(sign->SequenceStatus());
    // With the pivot at the middle of the bottom edge, the badge swings about its foot.
    EXPECT_EQ(badge()->pivot(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(badge()->anchoredPosition(), Vector2(0.0f, -18.0f));
    // The rest position is taken after the move to (0, -18), and it is the one StopJump returns
    // to.
    EXPECT_EQ(sign->DefaultPosition, badge()->localPosition());

    // Frame (of 1/48 s) and the badge's angle then.
    const struct {
        // Counted from StartJump. After 96 frames of pause come 4 to swing out, five swings of 8
        // and 4 to return: 96 + 4 + 40 + 4 = 144 frames, or 3 s.
        int frame;
        float angle;
    } cycle[] = {
        {48, 0.0f},             // resting through the 2 s pause
        {96 + 4, 10.0f},        // swung out
        {96 + 4 + 8, -10.0f},   // first swing across
        {96 + 4 + 16, 10.0f},   // second
        {96 + 4 + 40, -10.0f},  // fifth ends on the far side
        {144, 0.0f},            // back at rest at 3 s
        {144 + 96, 0.0f},       // next cycle's pause
        {144 + 100, 10.0f},     // and its swing out
    };
    int at = 0;
    for (const auto& c : cycle) {
        // The table holds absolute frames, so only the difference is stepped: 48 for the first
        // row, then 100 - 48 = 52.
        StepFrames(c.frame - at);
        at = c.frame;
        EXPECT_NEAR(ZAngle(badge()), c.angle, 0.05f) << "frame " << c.frame;
    }

    // The last row ended swung out at frame 244; six frames on is inside the 8-frame swing across,
    // so the stop meets a tilted badge.
    StepFrames(6);  // mid-swing
    EXPECT_GT(std::fabs(ZAngle(badge())), 1.0f);
    sign->StopJump();
    EXPECT_FALSE(sign->SequenceStatus());
    EXPECT_EQ(badge()->localPosition(), sign->DefaultPosition);
    EXPECT_NEAR(ZAngle(badge()), 0.0f, 1e-4f);
    StepFrames(48 * 4);
    EXPECT_NEAR(ZAngle(badge()), 0.0f, 1e-4f);
}

TEST_F(SignAnimationTest, StopWhenIdleDoesNothingAndRestartBeginsFromACleanPose) {
    sign->StopJump();
    EXPECT_FALSE(sign->SequenceStatus());
    // Still at the fixture's position: a stop without a start must not apply a rest position that
    // was never taken.
    EXPECT_EQ(badge()->anchoredPosition(), Vector2(40, 40));

    sign->StartJump();
    StepFrames(96 + 4 + 3);
    // Moved by hand in mid-swing, so the restart has both a wrong position and a wrong angle to
    // clear.
    badge()->SetAnchoredPosition({5, 5});
    sign->StartJump();
    EXPECT_TRUE(sign->SequenceStatus());
    EXPECT_EQ(badge()->anchoredPosition(), Vector2(0.0f, -18.0f));
    EXPECT_NEAR(ZAngle(badge()), 0.0f, 1e-4f);
    // The new cycle starts with its full pause.
    StepFrames(95);
    EXPECT_NEAR(ZAngle(badge()), 0.0f, 1e-4f);
}

// A button in the middle of a screen canvas, clicked with the pointer.
class ButtonTimerTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Lives until SetUp returns, so the whole tree and the timer's period are in place before
        // the build ends.
        GameObject::HierarchyBuild build;
        GameObject* canvas = UiObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        object = UiObject("Button", canvas->transform());
        // Large enough to cover the centre of the screen, which is where Click aims.
        Rect(object)->SetSizeDelta({300, 200});
        object->AddComponent<engine::Image>();
        button = object->AddComponent<engine::Button>();
        timer = object->AddComponent<ButtonTimer>();
        timer->StopTimePeriod = 1.0f;
    }
    static void Click() {
        engine::Input::SimulateClick(
            Vector2(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f));
        // The simulated click is handled in a frame, so one is run before the caller looks at the
        // result.
        Step();
    }
    GameObject* object = nullptr;
    engine::Button* button = nullptr;
    ButtonTimer* timer = nullptr;
};

TEST_F(ButtonTimerTest, IgnoresASecondClickWithinTheCoolDown) {
    int clicks = 0;
    button->onClick.Add(button, [&] { ++clicks; });
    Step();
    Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->enabled());
    Advance(0.5);
    Click();  // within the second
    EXPECT_EQ(clicks, 1);
    // A call from code gets through while the button is disabled and is counted, which makes the
    // final total 3: pointer, code, pointer.
    button->Invoke();  // nor does a click from code stretch the cool-down
    // 1.02 s and a few frames since the first click but only 0.52 s since the call from code, so
    // the button is enabled here only if the first click alone set the cool-down.
    Advance(0.52);
    EXPECT_TRUE(button->enabled());
    Click();
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTimerTest, ObjectDisabledMidCoolDownComesBackClickable) {
    button->Invoke();
    Advance(0.25);
    object->SetActive(false);
    // Longer than the one-second cool-down, all of it spent inactive. The button must be enabled
    // as soon as the object returns, without a further frame.
    Advance(2.0);
    object->SetActive(true);
    EXPECT_TRUE(button->enabled());
    button->Invoke();
    // A new cool-down starts, so the timer still works after the interruption.
    EXPECT_FALSE(button->enabled());
}

class ScrollRectIndicatorTest : public engine::test::EngineTest {
  protected:
    void Make(int items) {
        GameObject* list = UiObject("List");
        GameObject* content = UiObject("Content", list->transform());
        for (int i = 0; i < items; ++i)
            UiObject("Item", content->transform());
        // Placed beside the content, not in it, so that the hint is not one of the content's
        // children.
        GameObject* hint = UiObject("Hint", list->transform());
        auto* anim = hint->AddComponent<engine::Animation>();
        // HintShown asks for the clip by this name, so the two must stay the same.
        auto clip = std::make_shared<engine::AnimationClip>("Breathing", 1.0f, engine::WrapMode::Loop);
        anim->AddClip(clip);
        hint->SetActive(false);
        indicator = list->AddComponent<ScrollRectIndicator>();
        indicator->ToggleObjectAnim = anim;
        indicator->Contents = content->transform();
        this->hint = hint;
    }
    bool HintShown() const {
        return hint->activeSelf() && indicator->ToggleObjectAnim->IsPlaying("Breathing");
    }

    ScrollRectIndicator* indicator = nullptr;
    GameObject* hint = nullptr;
};

TEST_F(ScrollRectIndicatorTest, OneItemNeverShowsTheHint) {
    Make(1);
    Advance(1.0);
    // 0.3 is far from the right end, where a longer list would show the hint.
    indicator->OnScroll({0.3f, 0.0f});
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(ScrollRectIndicatorTest, HintFollowsTheRightEnd) {
    Make(4);
    // The hint first appears between 0.4 and 0.6 s after the start, without any scrolling.
    Advance(0.4);
    EXPECT_FALSE(hint->activeSelf());
    Advance(0.2);
    EXPECT_TRUE(HintShown());

    // The steps alternate, so each one needs a real change. The switch lies between 0.98 and
    // 0.995, and an overshoot such as 1.009 still counts as the end.
    const struct {
        float x;
        bool shown;
    } steps[] = {{0.995f, false}, {0.5f, true}, {1.0f, false}, {0.98f, true}, {1.009f, false}};
    for (const auto& s : steps) {
        indicator->OnScroll({s.x, 0.0f});
        Step();
        EXPECT_EQ(hint->activeSelf(), s.shown) << s.x;
        EXPECT_EQ(indicator->toggleOn(), s.shown) << s.x;
        if (s.shown) {
            EXPECT_TRUE(HintShown()) << s.x;
        }
    }
}

class BtnAniPanelTest : public engine::test::EngineTest {};

TEST_F(BtnAniPanelTest, RestartsOnShowAndPausesOnHide) {
    GameObject* window = nullptr;
    GameObject* glowObject = nullptr;
    BtnAni* ani = nullptr;
    engine::UIPanel* panel = nullptr;
    {
        // The hidden start and the light are set while this scope is open; the checks on the panel
        // link and the pulse wait until it has closed.
        GameObject::HierarchyBuild build;
        window = UiObject("Window");
        panel = window->AddComponent<engine::UIPanel>();
        panel->startHidden = true;
        GameObject* button = UiObject("Button", window->transform());
        glowObject = UiObject("Glow", button->transform());
        auto* glow = glowObject->AddComponent<engine::Image>();
        glow->SetColor({1, 1, 1, 0.25f});
        ani = button->AddComponent<BtnAni>();
        ani->btnLight = glow;
    }
    EXPECT_EQ(ani->panel.get(), panel);
    EXPECT_FALSE(ani->pulse().IsPlaying());

    panel->Show();
    EXPECT_TRUE(ani->pulse().IsPlaying());
    // The pulse begins at its largest, 1.2, and is back to 1 with the light at its own alpha of
    // 0.25 a second later.
    EXPECT_NEAR(ani->transform()->localScale().x, 1.2f, 1e-4f);
    Advance(1.0);
    EXPECT_NEAR(ani->transform()->localScale().x, 1.0f, 0.02f);
    EXPECT_NEAR(glowObject->GetComponent<engine::Image>()->color().a, 0.25f, 0.02f);

    panel->Hide();
    EXPECT_FALSE(ani->pulse().IsPlaying());
    // Hiding leaves the scale where the pulse had brought it, and an exact match half a second
    // later shows that nothing writes to it any more.
    const float held = ani->transform()->localScale().x;
    Advance(0.5);
    EXPECT_EQ(ani->transform()->localScale().x, held);

    panel->Show();  // from its beginning again
    EXPECT_NEAR(ani->transform()->localScale().x, 1.2f, 1e-4f);
}
