/*
 * Drives a DScrollView with double taps, wheel pinches and flings, and checks scale, position and
 * velocity frame by frame. Input arrives as simulated events followed by Step, or goes straight
 * into Pan_Updated through a scripted recognizer where the end velocity must be exact. The
 * per-frame cases sit in one table and each gets a newly built view, so a scale, velocity or
 * switch changed by one does not reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/GestureKit.h"
#include "engine/input/GestureState.h"
#include "engine/input/Input.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mScript/DUtility/DScrollView.h"
#include "tests/support/Harness.h"

using engine::GameObject;
using engine::GestureState;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// A drag whose end velocity the test chooses.
struct ScriptedPan : engine::PanGestureRecognizer {
    void Set(GestureState s, Vector2 v) {
        _state = s;
        _velocity = v;
    }
};

}  // namespace

// A 1000 px square container at the screen origin (no canvas: screen pixels are its units) and a
// larger 4000 px content centred in it.
class DScrollViewTest : public engine::test::EngineTest {
  public:
    void SetUp() override {
        EngineTest::SetUp();
        Build();
    }
    void Build() {
        // Stays alive until the function returns, so the view gets its container and content
        // within this scope; keep those assignments inside it.
        GameObject::HierarchyBuild build;
        GameObject* container = GameObject::Create<RectTransform>("Container");
        rect(container)->SetSizeDelta({1000, 1000});
        GameObject* content = GameObject::Create<RectTransform>("Content", container->transform());
        rect(content)->SetSizeDelta({4000, 4000});
        content->AddComponent<engine::Image>()->raycastTarget = false;
        view = container->AddComponent<DScrollView>();
        view->ScrollContentContainer = container;
        view->ScrollContent = content;
    }
    static RectTransform* rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
    RectTransform* content() const { return view->contentRectTransform.get(); }
    float scale() const { return content()->localScale().x; }
    Vector2 pos() const { return content()->anchoredPosition(); }
    static void DoubleTap(Vector2 at) {
        engine::Input::SimulateClick(at);
        // Each click needs its own frame. The Step after the second click already plays the first
        // frame of the zoom, which the frame counts in the cases below include.
        Step();
        engine::Input::SimulateClick(at);
        Step();
    }

    DScrollView* view = nullptr;
};

TEST_F(DScrollViewTest, EnablingRegistersTheThreeGesturesAndDisablingRemovesThem) {
    ASSERT_TRUE(view->ScaleGesture() && view->PanGesture() && view->DoubleTapGesture());
    EXPECT_EQ(view->DoubleTapGesture()->numberOfTapsRequired, 2);
    EXPECT_EQ(view->PanGesture()->maximumTouches, 2);
    EXPECT_TRUE(view->PanGesture()->allowSimultaneous);
    EXPECT_EQ(view->ScaleGesture()->threshold, 0.0f);
    EXPECT_TRUE(engine::GestureKit::Contains(view->PanGesture().get()));
    view->SetEnabled(false);
    EXPECT_FALSE(engine::GestureKit::Contains(view->PanGesture().get()));
    EXPECT_FALSE(engine::GestureKit::Contains(view->ScaleGesture().get()));
    EXPECT_FALSE(engine::GestureKit::Contains(view->DoubleTapGesture().get()));
}

// The per-frame cases, each with its set-up and what the frames after it must show.
struct FrameCase {
    std::string name;
    std::function<void(DScrollViewTest&, DScrollView&)> act;
};

TEST_F(DScrollViewTest, PerFrameCases) {
    // At this step 0.5 s is 32 frames. A power of two is exact in binary, so adding up frame times
    // brings no rounding error.
    const double dt = 1.0 / 64.0;
    const FrameCase cases[] = {
        {"double tap at scale 1 zooms to 4 in 0.5 s onto the tapped point",
         [&](DScrollViewTest& t, DScrollView& v) {
             DoubleTap({100, 50});
             StepFrames(15);  // half way: 16 frames of 32
             // Half way from 1 to 4: 1 + 3 x 16/32 = 2.5. The position is half way too, at -200 of
             // -400.
             EXPECT_NEAR(t.scale(), 2.5f, 1e-3f);
             EXPECT_NEAR(t.pos().x, -200.0f, 0.1f);
             StepFrames(16);
             EXPECT_NEAR(t.scale(), 4.0f, 1e-4f);
             // The end position is the tapped point times the new scale, negated: -(100 x 4) =
             // -400 and -(50 x 4) = -200.
             EXPECT_NEAR(t.pos().x, -400.0f, 0.1f);
             EXPECT_NEAR(t.pos().y, -200.0f, 0.1f);
             EXPECT_EQ(v.doubleTapScaleTimeSecondsRemaining, 0.0f);
             // The tapped content point now sits on the content's anchor (the screen origin).
             const Vector3 tapped = t.content()->TransformPoint({100, 50, 0});
             EXPECT_NEAR(tapped.x, 0.0f, 0.5f);
             EXPECT_NEAR(tapped.y, 0.0f, 0.5f);
         }},
        {"double tap at scale 3 zooms out to 0.5",
         [&](DScrollViewTest& t, DScrollView&) {
             t.content()->SetLocalScale({3, 3, 1});
             DoubleTap({0, 0});
             // Leaves room for the 32 frames of the zoom; further frames must not move the scale
             // away from 0.5.
             StepFrames(40);
             EXPECT_NEAR(t.scale(), 0.5f, 1e-4f);
         }},
        {"pinching out beyond 8 is held at 10.664, then closes 20 % of the excess per frame",
         [&](DScrollViewTest& t, DScrollView& v) {
             // Starts just under the limit, so ten wheel steps are enough to run into it. The
             // limit is 8 x 1.333 = 10.664.
             t.content()->SetLocalScale({10.5f, 10.5f, 1});
             for (int i = 0; i < 10; ++i) {
                 engine::Input::SimulateScroll(1, {0, 0});
                 Step();
             }
             EXPECT_NEAR(t.scale(), 10.664f, 1e-3f);
             Advance(0.25);  // the wheel has been still long enough: the pinch has ended
             ASSERT_NE(v.ScaleGesture()->state(), GestureState::Executing);
             for (int i = 0; i < 5; ++i) {
                 const float before = t.scale();
                 // Read before Step, because the frame itself moves zoomSpeed a tenth of the way
                 // towards 1 and then scales by the result. The pull towards 8 comes after that:
                 // with zoomSpeed at 1, a scale of 10.664 would become 10.664 - 2.664 x 0.2 =
                 // 10.131.
                 const float z = v.zoomSpeed + (1.0f - v.zoomSpeed) * 0.1f;
                 const float a = before * z;
                 Step();
                 EXPECT_NEAR(t.scale(), a + (8.0f - a) * 0.2f, 1e-3f) << "frame " << i;
             }
         }},
        {"pinch zoom keeps the content point under the pinch in place",
         [&](DScrollViewTest& t, DScrollView&) {
             const Vector2 focus(120, -80);
             engine::Input::SimulateScroll(1, focus);
             Step();
             // Taken between two frames, so the comparison below shows whether the scaling of the
             // second one moved the point away from the focus.
             const Vector3 under = t.content()->InverseTransformPoint({focus.x, focus.y, 0});
             Step();
             EXPECT_GT(t.scale(), 1.0f);
             const Vector3 still = t.content()->TransformPoint(under);
             EXPECT_NEAR(still.x, focus.x, 0.05f);
             EXPECT_NEAR(still.y, focus.y, 0.05f);
         }},
        {"a fling of 5000 px/s starts at 1024 px/s and loses 5 % per frame",
         [&](DScrollViewTest& t, DScrollView& v) {
             ScriptedPan pan;
             pan.Set(GestureState::Ended, {5000, -5000});
             v.Pan_Updated(&pan);
             // The limit holds for each axis by itself: a diagonal fling keeps 1024 on both, a
             // total speed of about 1448.
             EXPECT_EQ(v.panVelocity, Vector2(1024, -1024));
             Step();
             // The frame moves by the undamped speed first, 1024 / 64 = 16 px, and then damps it
             // to 972.8.
             EXPECT_NEAR(t.pos().x, 1024.0f * static_cast<float>(dt), 1e-3f);
             EXPECT_NEAR(v.panVelocity.x, 1024.0f * 0.95f, 1e-3f);
             SetFixedStep(0.25);  // a long frame damps no more than a short one
             Step();
             EXPECT_NEAR(v.panVelocity.x, 1024.0f * 0.95f * 0.95f, 1e-3f);
             EXPECT_NEAR(v.panVelocity.y, -1024.0f * 0.95f * 0.95f, 1e-3f);
             // The fixed step outlives this case, and the next ones count on 1/64 s frames.
             SetFixedStep(dt);
         }},
        {"content smaller than the container drifts to its centre by 20 % per frame",
         [&](DScrollViewTest& t, DScrollView&) {
             t.content()->SetSizeDelta({400, 400});
             t.content()->SetAnchoredPosition({300, -100});
             float x = 300, y = -100;
             for (int i = 0; i < 3; ++i) {
                 Step();
                 // The offset keeps 80 % each frame: 300 becomes 240, then 192, then 153.6.
                 x *= 0.8f;
                 y *= 0.8f;
                 EXPECT_NEAR(t.pos().x, x, 1e-3f);
                 EXPECT_NEAR(t.pos().y, y, 1e-3f);
             }
         }},
        {"content pulled off an edge springs back by 20 % of the gap per frame",
         [&](DScrollViewTest& t, DScrollView&) {
             // Left edge at -2000 + 1600 = -400, 100 inside the container's left edge at -500.
             t.content()->SetAnchoredPosition({1600, 0});
             Step();
             // One fifth of the 100 px gap is closed in the frame, so 1600 becomes 1580.
             EXPECT_NEAR(t.pos().x, 1600.0f - 100.0f * 0.2f, 1e-3f);
         }},
        {"with EnableTap off a double tap never animates and no later one is taken",
         [&](DScrollViewTest& t, DScrollView& v) {
             v.EnableTap = false;
             DoubleTap({100, 50});
             // The first double tap still stores its end position and the full 0.5 s. With
             // EnableTap off that time never runs down, so the view stays as if a zoom were under
             // way and the second double tap leaves the stored end alone.
             const Vector2 firstEnd = v.doubleTapPosEnd;
             StepFrames(40);
             DoubleTap({-300, 200});
             StepFrames(40);
             EXPECT_EQ(t.scale(), 1.0f);
             EXPECT_EQ(v.doubleTapScaleTimeSecondsRemaining, 0.5f);
             EXPECT_EQ(v.doubleTapPosEnd, firstEnd);
         }},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject::Destroy(view->gameObject());
        // Gives the old view a frame to go away before Build puts a new one in its place; view has
        // to be read again after that.
        Step();
        Build();
        c.act(*this, *view);
    }
}

TEST_F(DScrollViewTest, PanOffLetsADragFinishFirst) {
    view->TogglePan(false);
    // Switching off takes effect after a delay, so a drag ending within it still sets the
    // velocity; 300 is below the 1024 limit and passes unchanged.
    EXPECT_TRUE(view->PanEnabled);
    ScriptedPan pan;
    pan.Set(GestureState::Ended, {300, 0});
    view->Pan_Updated(&pan);
    EXPECT_EQ(view->panVelocity, Vector2(300, 0));
    Advance(0.12);
    EXPECT_FALSE(view->PanEnabled);
    // Cleared by hand, so that a zero after the next call proves the pan was ignored and not just
    // damped.
    view->panVelocity = Vector2::zero();
    view->Pan_Updated(&pan);
    EXPECT_EQ(view->panVelocity, Vector2::zero());
    // Switching on works at once, with no delay.
    view->TogglePan(true);
    EXPECT_TRUE(view->PanEnabled);
}
