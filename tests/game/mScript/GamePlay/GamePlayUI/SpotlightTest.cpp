/*
 * Tests how the display points the player at something: pixels mapped onto the canvas, bouncing
 * arrows, holes in the dark mask, and a highlight that zooms in and lifts its target's canvas; a
 * last test covers the camera size. The fixture builds the needed objects by hand and keeps one
 * target button on a canvas of its own. Most effects are tweens, so a test makes the call,
 * advances past the tween's time and then looks at the result. The mask's list of holes is read
 * only after a further Step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightMask.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// The cast is unchecked, so pass only objects made with Create<RectTransform>.
RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// The display's tutorial anchors on a 1920 x 1080 canvas, with a target button on its own canvas.
class SpotlightTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The screen and the canvas have the same size, so one pixel equals one canvas unit and
        // the expected positions can be worked out directly.
        engine::Screen::SetResolution(1920, 1080);
        for (const char* name : {"LevelScreen - HighLight", "LevelScreen - Arrow"}) {
            // The builder runs after the loop has ended. It holds its own copy of the pointer,
            // which leads to a string literal and so stays valid.
            engine::Templates::Register(name, [name](engine::Transform* parent) {
                auto* go = GameObject::Create<RectTransform>(name, parent);
                go->AddComponent<engine::Image>();
                return go;
            });
        }
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Rect(canvas)->SetSizeDelta({1920, 1080});
        ui = canvas->AddComponent<LevelUIManager>();
        ui->masterCanvas = Rect(canvas);
        GameObject* mask = GameObject::Create<RectTransform>("DarkMasked", canvas->transform());
        Rect(mask)->SetSizeDelta({1920, 1080});
        ui->DarkMaskedImage = mask->AddComponent<engine::SpotlightMask>();
        // Mask, highlight and arrows start switched off, so finding one active later means that
        // the call under test switched it on.
        mask->SetActive(false);
        GameObject* hl = GameObject::Create<RectTransform>("HighLight", canvas->transform());
        ui->HighLight = hl->AddComponent<engine::Image>();
        hl->SetActive(false);
        GameObject* arrow = GameObject::Create<RectTransform>("arrow", canvas->transform());
        ui->arrow = arrow->AddComponent<engine::Image>();
        arrow->SetActive(false);
        ui->TutorialArrowObject = GameObject::Create<RectTransform>("TutorialArrow", canvas->transform());
        ui->TutorialArrowObject->SetActive(false);
        GameObject* element = GameObject::Create<RectTransform>("UndoElement", canvas->transform());
        // This canvas sits on the button's parent: lifting the target means changing the sorting
        // of this canvas, with the button under it.
        liftCanvas = element->AddComponent<engine::Canvas>();
        target = GameObject::Create<RectTransform>("UndoButton", element->transform())->transform();
        target->SetLocalPosition({-600, -300, 0});
        Step();
    }

    // 101 is the order the target's canvas has once a zoom-in is complete; the 5 and 0 in later
    // tests are orders left after a switch-off.
    bool Lifted() const { return liftCanvas->overrideSorting() && liftCanvas->sortingOrder() == 101; }

    LevelUIManager* ui = nullptr;
    engine::Canvas* liftCanvas = nullptr;
    engine::Transform* target = nullptr;
};

// The screen's centre is the canvas origin, so half the size is taken off each axis: pixel (480,
// 810) gives 480 - 960 = -480 and 810 - 540 = 270.
TEST_F(SpotlightTest, ScreenPixelsMapOntoTheRootCanvas) {
    const struct {
        Vector3 pixels;
        Vector2 anchored;
    } cases[] = {{{960, 540, 0}, {0, 0}},
                 {{0, 0, 0}, {-960, -540}},
                 {{1920, 1080, 0}, {960, 540}},
                 {{480, 810, 0}, {-480, 270}}};
    for (const auto& c : cases) {
        const Vector2 got = ui->ScreenToCanvas(c.pixels);
        EXPECT_NEAR(got.x, c.anchored.x, 0.01f);
        EXPECT_NEAR(got.y, c.anchored.y, 0.01f);
    }
}

// Both checked angles fit an offset of (d sin a, -d cos a) from the point: with d = 100, angle 0
// gives (0, -100) and angle 90 gives (100, 0). The arrow is turned by the same angle.
TEST_F(SpotlightTest, ArrowsStandOffByAngleAndBounceTowardThePoint) {
    // Angle 0: below the point, bouncing up; 90: to its right, bouncing left.
    ui->ShowArrows(1, {960, 540, 0}, true, 100, 0);
    ui->ShowArrows(2, {960, 540, 0}, true, 100, 90);
    RectTransform* below = ui->arrows[1].get();
    RectTransform* right = ui->arrows[2].get();
    EXPECT_NEAR(below->anchoredPosition().x, 0, 0.01f);
    EXPECT_NEAR(below->anchoredPosition().y, -100, 0.01f);
    EXPECT_NEAR(right->anchoredPosition().x, 100, 0.01f);
    EXPECT_NEAR(right->anchoredPosition().y, 0, 0.01f);
    EXPECT_NEAR(right->localEulerAngles().z, 90, 0.01f);
    // Half a second is the near end of the swing: 20 units closer to the point, at 0.9 of the
    // size. The way back takes as long again.
    Advance(0.5);
    EXPECT_NEAR(below->anchoredPosition().y, -80, 0.5f);
    EXPECT_NEAR(right->anchoredPosition().x, 80, 0.5f);
    EXPECT_NEAR(below->localScale().x, 0.9f, 0.01f);
    // It swings back: a loop without end.
    Advance(0.5);
    EXPECT_NEAR(below->anchoredPosition().y, -100, 0.5f);

    // A second show of a bouncing arrow replaces its sequence instead of adding one (two would drift it).
    Advance(0.25);
    // The arrow is between its end points here, so the new show has to start from the full
    // distance again. The next second is one whole swing, which must end at -100; an offset
    // carried over would show there.
    ui->ShowArrows(1, {960, 540, 0}, true, 100, 0);
    EXPECT_EQ(engine::Tween::PlayingTweens("arrows1").size(), 1u);
    Advance(1.0);
    EXPECT_NEAR(below->anchoredPosition().y, -100, 0.5f);

    // The right arrow is caught in mid-swing, 2.25 s after its start, so its scale of 1 shows that
    // hiding also resets what the stopped tween had changed.
    ui->HideAllArrows();
    EXPECT_FALSE(below->gameObject()->activeSelf());
    EXPECT_FALSE(engine::Tween::IsTweening("arrows2"));
    EXPECT_FLOAT_EQ(right->localScale().x, 1.0f);
}

TEST_F(SpotlightTest, HolesAreMadeOnceAndRescaled) {
    ui->ShowHighLight(3, {960, 540, 0}, true, 2, 1);
    RectTransform* hole = ui->HighLights[3].get();
    Advance(0.4);
    EXPECT_NEAR(hole->localScale().x, 2.0f, 0.001f);
    EXPECT_NEAR(hole->localScale().y, 1.0f, 0.001f);
    ui->ShowHighLight(3, {0, 0, 0}, true, 1, 1);
    EXPECT_EQ(ui->HighLights[3].get(), hole);
    // Read without advancing the clock: the position jumps at once, while only the scale is
    // animated.
    EXPECT_NEAR(hole->anchoredPosition().x, -960, 0.01f);
    ui->ShowHighLight(3, {0, 0, 0}, false, 1, 1);
    Advance(0.4);
    EXPECT_FALSE(hole->gameObject()->activeSelf());
}

// The highlight starts at 20 times its size and shrinks onto the target. Lift, tutorial arrow,
// flag and callback are checked once ZoomingTime has passed, with 0.05 s to spare.
TEST_F(SpotlightTest, ZoomInLiftsTheTargetAndTheFlagsStaySet) {
    int finished = 0;
    ui->ToggleHighlight(target, liftCanvas, 1.5f, true, [&] { ++finished; });
    EXPECT_TRUE(ui->DarkMaskedImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ui->HighLight->transform()->localScale().x, 20.0f);
    Advance(ui->ZoomingTime + 0.05);
    EXPECT_TRUE(Lifted());
    EXPECT_TRUE(ui->TutorialArrowObject->activeSelf());
    EXPECT_TRUE(ui->ZoomInFinished);
    EXPECT_EQ(finished, 1);
    // The mask leaves one hole, round, over the target.
    Step();
    ASSERT_EQ(ui->DarkMaskedImage->holes().size(), 1u);
    EXPECT_TRUE(ui->DarkMaskedImage->holes()[0].circle);

    // Switching off works in two stages: the canvas drops and the arrow goes at once, while
    // highlight and mask stay until the zoom-out has ended.
    ui->ToggleHighlight(target, liftCanvas, 1.5f, false);
    EXPECT_FALSE(liftCanvas->overrideSorting());
    EXPECT_FALSE(ui->TutorialArrowObject->activeSelf());
    Advance(ui->ZoomingTime + 0.05);
    EXPECT_FALSE(ui->HighLight->gameObject()->activeSelf());
    EXPECT_FALSE(ui->DarkMaskedImage->gameObject()->activeSelf());
    EXPECT_TRUE(ui->ZoomOutFinished);
    // Set for the rest of the level: a new zoom does not clear them.
    ui->ToggleHighlight(target, liftCanvas, 1.5f, true);
    EXPECT_TRUE(ui->ZoomInFinished);
    EXPECT_TRUE(ui->ZoomOutFinished);
}

// The switch-off does not cancel the running zoom-in, which still reaches its end and has to
// notice there that the highlight is no longer wanted. Otherwise it would raise the canvas to 101
// with nothing left to lower it.
TEST_F(SpotlightTest, SwitchedOffWhileZoomingInLiftsNothing) {
    int finished = 0;
    ui->ToggleHighlight(target, liftCanvas, 1.5f, true, [&] { ++finished; });
    Advance(ui->ZoomingTime * 0.5);
    ui->ToggleHighlight(target, liftCanvas, 1.5f, false, nullptr, true);
    // noDrop keeps the canvas over its parents at order 5.
    EXPECT_TRUE(liftCanvas->overrideSorting());
    EXPECT_EQ(liftCanvas->sortingOrder(), 5);
    // Counted from the halfway point, this wait is long enough for the zoom-in to end as well as
    // the zoom-out.
    Advance(ui->ZoomingTime + 0.05);
    // The zoom-in ended after the switch-off: its flag and callback as usual, but nothing lifted or shown.
    EXPECT_TRUE(ui->ZoomInFinished);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(liftCanvas->sortingOrder(), 5);
    EXPECT_FALSE(ui->TutorialArrowObject->activeSelf());
}

// The combo bar gets its own shape, 2.3 wide by 0.8 high, and a hole that is not a circle, unlike
// the round one over the undo button.
TEST_F(SpotlightTest, ComboBarSpotlightIsWideAndSquareOtherwise) {
    GameObject* bar = GameObject::Create<RectTransform>("ComboBar", ui->transform());
    bar->AddComponent<engine::Canvas>();
    ui->ComboBarElement = bar->AddComponent<engine::UIPanel>();
    ui->ComboBarElement->startHidden = false;
    ui->ToggleComboBarHightlight(true);
    Advance(ui->ZoomingTime + 0.05);
    EXPECT_NEAR(ui->HighLight->transform()->localScale().x, 2.3f, 0.001f);
    EXPECT_NEAR(ui->HighLight->transform()->localScale().y, 0.8f, 0.001f);
    Step();
    ASSERT_EQ(ui->DarkMaskedImage->holes().size(), 1u);
    EXPECT_FALSE(ui->DarkMaskedImage->holes()[0].circle);
    ui->ToggleComboBarHightlight(false);
    // Unlike the undo element's canvas, the bar's keeps overrideSorting after the switch-off and
    // goes back to order 0.
    EXPECT_TRUE(bar->GetComponent<engine::Canvas>()->overrideSorting());
    EXPECT_EQ(bar->GetComponent<engine::Canvas>()->sortingOrder(), 0);
}

// The window is narrowed and widened again to show that the rule starts from the scene's size and
// not from its own last result.
TEST_F(SpotlightTest, CameraRuleFollowsTheWindowFromTheScenesOwnSize) {
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.4f);
    ui->MainCamera = camera;
    // The rule comes one frame after the display's first.
    StepFrames(3);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.4f);
    engine::Screen::SetResolution(1024, 768);
    Step();
    EXPECT_NEAR(camera->orthographicSize(), 6.667f, 0.001f);
    engine::Screen::SetResolution(1920, 1080);
    Step();
    // Had the rule worked from the current size, the wide window would have kept 6.667 here, since
    // wide screens leave the size they are given unchanged.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.4f);
}

}  // namespace
