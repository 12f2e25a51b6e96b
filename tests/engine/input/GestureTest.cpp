/*
 * Drives gesture recognizers and the input state with simulated pointer, wheel and key events. The
 * fixture builds a canvas with a stretched image as the view and a 200 by 200 button in its
 * middle, whose clicks it counts. A recognizer attached to the view appends its state to one
 * shared list at each update, so tests can compare whole sequences. Results are read after a step
 * has passed on the simulated events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/GestureKit.h"
#include "engine/input/Input.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/input/ScaleGestureRecognizer.h"
#include "engine/input/TapGestureRecognizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

class GestureTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        view = GameObject::Create<RectTransform>("Map", canvas->transform());
        static_cast<RectTransform*>(view->transform())->Stretch();
        view->AddComponent<Image>();
        GameObject* b = GameObject::Create<RectTransform>("Level1", view->transform());
        static_cast<RectTransform*>(b->transform())->SetSizeDelta(Vector2(200, 200));
        b->AddComponent<Image>();
        button = b->AddComponent<Button>();
        button->onClick.Add(button, [this] { ++clicks; });
        Step();
    }
    template <class G>
    std::shared_ptr<G> Attach() {
        auto g = std::make_shared<G>();
        g->SetView(view);
        g->stateUpdated.Add([this](GestureRecognizer* r) { states.push_back(r->state()); });
        GestureKit::Add(g);
        return g;
    }

    GameObject* view = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<GestureState> states;
    const Vector2 centre{640, 360};
};

TEST_F(GestureTest, DragPastThresholdCancelsTheClick) {
    struct Case {
        float drag;
        int clicks;
        std::vector<GestureState> states;
    };
    using S = GestureState;
    // With the threshold at 10, drags of 4 and 9.5 stay below it: the button gets its click and
    // the pan reports nothing. A drag of 30 passes it, so the pan runs and the click is dropped.
    const Case cases[] = {
        {4, 1, {}},
        {9.5f, 1, {}},
        {30, 0, {S::Began, S::Executing, S::Executing, S::Ended}},
    };
    auto pan = Attach<PanGestureRecognizer>();
    pan->threshold = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        // One recognizer serves the whole table, so the counter and the list start afresh for each
        // case.
        clicks = 0;
        states.clear();
        Input::SimulatePointerDown(centre);
        Step();
        // Three moves over three frames, the last one reaching the full drag.
        for (int i = 1; i <= 3; ++i) {
            // For a drag of 30 the moves land 10, 20 and 30 to the right of the centre; the
            // release repeats the last position.
            Input::SimulatePointerMove(centre + Vector2(c.drag * i / 3.0f, 0));
            Step();
        }
        Input::SimulatePointerUp(centre + Vector2(c.drag, 0));
        Step();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(states, c.states);
        if (!c.states.empty()) {
            // The distance can still be read after the gesture has ended, and it is the full drag,
            // with no threshold subtracted.
            EXPECT_FLOAT_EQ(pan->distanceX(), c.drag);
            EXPECT_GT(pan->velocityX(), 0.0f);
        }
    }
}

TEST_F(GestureTest, PanOnlyStartsOnItsView) {
    auto pan = Attach<PanGestureRecognizer>();
    // Child 0 is the button; with it off, a press can land only on the popup or on the map.
    view->transform()->GetChild(0)->gameObject()->SetActive(false);
    GameObject* other = GameObject::Create<RectTransform>("Popup", view->transform()->parent());
    other->AddComponent<Image>();  // 100x100 in the middle, above the map
    Step();
    Input::SimulatePointerDown(centre);
    Input::SimulatePointerMove(centre + Vector2(40, 0));
    Input::SimulatePointerUp(centre + Vector2(40, 0));
    Step();
    EXPECT_TRUE(states.empty());
    // The popup reaches 50 to each side of the centre, so a press 300 to the right lands on the
    // map, and the same drag of 40 is now reported.
    Input::SimulatePointerDown(centre + Vector2(300, 0));
    Input::SimulatePointerMove(centre + Vector2(340, 0));
    Input::SimulatePointerUp(centre + Vector2(340, 0));
    Step();
    EXPECT_EQ(states.size(), 3u);  // Began, Executing, Ended
}

TEST_F(GestureTest, WheelPinchesAboutThePointerAndEndsWhenStill) {
    auto pinch = Attach<ScaleGestureRecognizer>();
    Input::SimulateScroll(2, centre);
    Step();
    ASSERT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Executing}));
    // Two wheel steps at a factor of 1.1 each give 1.1 * 1.1 = 1.21.
    EXPECT_NEAR(pinch->scaleMultiplier(), 1.21f, 1e-5f);
    EXPECT_EQ(pinch->focus(), centre);
    Input::SimulateScroll(-1, centre);
    Step();
    // The multiplier is that of the latest scroll, not a running total: one step back gives 1 /
    // 1.1, about 0.909, where a total would be 1.1.
    EXPECT_NEAR(pinch->scaleMultiplier(), 1 / 1.1f, 1e-5f);
    Advance(0.3);
    // Ended is the last state reported, yet the recognizer itself is already back at Possible,
    // ready for another gesture.
    EXPECT_EQ(states.back(), GestureState::Ended);
    EXPECT_EQ(pinch->state(), GestureState::Possible);
}

TEST_F(GestureTest, DoubleTapNeedsTwoQuickTaps) {
    auto tap = Attach<TapGestureRecognizer>();
    tap->numberOfTapsRequired = 2;
    Input::SimulateClick(centre);
    Step();
    Advance(0.6);  // too slow: starts over
    Input::SimulateClick(centre);
    Step();
    EXPECT_TRUE(states.empty());
    Advance(0.1);
    // This click comes 0.1 s after the previous one and a few pixels away, which still makes a
    // pair; the focus is then the position of the last tap.
    Input::SimulateClick(centre + Vector2(3, 2));
    Step();
    EXPECT_EQ(states, std::vector<GestureState>{GestureState::Ended});
    EXPECT_EQ(tap->focus(), centre + Vector2(3, 2));
}

TEST_F(GestureTest, KeysAndPressesCountForOneFrame) {
    Input::SimulateKeyPress(KeyCode::Escape);
    Input::SimulatePointerDown(Vector2(5, 5));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(5, 5, 0));
    // No new events arrive before this step, so the down flags clear. The simulated key press
    // includes its release, seen here as a key up, while the pointer was never released and still
    // counts as held.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

}  // namespace
