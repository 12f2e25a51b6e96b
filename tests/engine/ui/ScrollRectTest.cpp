/*
 * Checks a vertical scroll view through raycasts, drags and clicks. The fixture fills a masked
 * view with a taller column of button rows, each of which records its index when clicked, while a
 * listener records the scroll positions reported. The tests scroll by code or by simulated
 * pointer, step the engine, and then look at which row is hit, how far the content has moved and
 * which clicks arrived.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// A 400x400 view in the middle of the screen over a column of twelve 100-unit rows.
class ScrollRectTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* view = GameObject::Create<RectTransform>("View", canvas->transform());
        static_cast<RectTransform*>(view->transform())->SetSizeDelta(Vector2(400, 400));
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        GameObject* content = GameObject::Create<RectTransform>("Content", view->transform());
        auto* crt = static_cast<RectTransform*>(content->transform());
        // Anchored to the view's top edge with the pivot at its own top, the content shows its
        // first row at anchored y 0, and a larger y scrolls towards the later rows.
        crt->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        crt->SetPivot(Vector2(0.5f, 1));
        // The width delta of 0 means as wide as the view; 1200 is the height of the twelve rows
        // together.
        crt->SetSizeDelta(Vector2(0, 1200));
        crt->SetAnchoredPosition(Vector2(0, 0));
        content->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 12; ++i) {
            GameObject* row =
                GameObject::Create<RectTransform>("Row" + std::to_string(i), content->transform());
            static_cast<RectTransform*>(row->transform())->SetSizeDelta(Vector2(400, 100));
            row->AddComponent<Image>();
            row->AddComponent<Button>()->onClick.Add(row, [this, i] { clicked.push_back(i); });
        }
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(crt);
        scroll->horizontal = false;
        // Without inertia the content stays where a drag leaves it, so the exact offset can be
        // compared after the release.
        scroll->inertia = false;
        scroll->onValueChanged.Add(view, [this](Vector2 p) { changes.push_back(p); });
        Step();
    }
    // Gives the name of the object a pointer at p would hit, or an empty string when it hits
    // nothing.
    std::string HitAt(Vector2 p) {
        GameObject* go = EventSystem::Raycast(p);
        return go ? go->name() : "";
    }

    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
    std::vector<Vector2> changes;
    // The view spans 507..773 x 227..493 on a 1280x720 screen (2/3 of the canvas units).
    const Vector2 top{640, 480}, belowView{640, 200};
};

TEST_F(ScrollRectTest, ContentOutsideTheViewIsClippedFromHits) {
    // A position of 1 is the top of the content and 0 the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_EQ(HitAt(top), "Row0");
    EXPECT_EQ(HitAt(belowView), "");  // Row4 lies there, but outside the view

    scroll->SetVerticalNormalizedPosition(0);
    Step();
    // At the bottom the content is moved by 1200 - 400 = 800 units, so eight rows are above the
    // view and Row8 is the first in it.
    EXPECT_EQ(HitAt(top), "Row8");
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.0f, 1e-4f);
}

TEST_F(ScrollRectTest, DraggingScrollsAndTakesTheClick) {
    // Stepping after the press and after each move spreads the drag over several frames; the
    // second drag below sends everything before a single step.
    Input::SimulatePointerDown(top);
    Step();
    for (int i = 1; i <= 4; ++i) {
        Input::SimulatePointerMove(top + Vector2(0, -16.0f * i));
        Step();
    }
    Input::SimulatePointerUp(top + Vector2(0, -64));
    Step();
    // The press began on Row0's button, but once the pointer has dragged the view the release must
    // not count as a click.
    EXPECT_TRUE(clicked.empty());
    EXPECT_LT(scroll->content()->anchoredPosition().y, -10.0f);  // pulled down past the top...
    Advance(1.0);
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 0, 0.5f);  // ...it springs back

    // This is (640, 260), inside the view near its lower edge; the pointer then moves up by 64
    // pixels in four moves.
    Input::SimulatePointerDown(belowView + Vector2(0, 60));
    for (int i = 1; i <= 4; ++i)
        Input::SimulatePointerMove(belowView + Vector2(0, 60 + 16.0f * i));
    Input::SimulatePointerUp(belowView + Vector2(0, 124));
    Step();
    EXPECT_TRUE(clicked.empty());
    EXPECT_NEAR(scroll->content()->anchoredPosition().y, 64 * 1.5f, 1e-3f);  // 64 px are 96 units

    // A plain click still reaches the row now under the pointer (scrolled by 96 of its 100 units).
    Input::SimulateClick(top);
    Step();
    // The pointer is about 20 units below the view's top, and with 96 scrolled that is 116 units
    // into the content, which lies in the second row.
    EXPECT_EQ(clicked, std::vector<int>{1});
}

}  // namespace
