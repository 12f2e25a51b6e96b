/*
 * Checks that a rect's size is always worked out from the rects above it, and that the pivot moves
 * the rect around its own origin. The fixture builds a chain of three rects, each sized relative
 * to its parent. The table test rebuilds that chain for each case, reads the grandchild once,
 * makes one change somewhere in the chain and compares the new size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// A 400x300 root, a child stretched over it less 10 on every side, and a grandchild over the
// child's left half.
class RectTransformTest : public test::EngineTest {
  public:
    void SetUp() override {
        EngineTest::SetUp();
        Build();
    }

    // Made again for each case (the old ones stay, unrelated).
    void Build() {
        // The three pointers are overwritten here, so a case works on its own fresh chain and no
        // change carries over to the next.
        root = Make("Root", nullptr);
        root->SetSizeDelta(Vector2(400, 300));
        child = Make("Child", root);
        child->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        // With stretched anchors the size delta is added to the anchored span: 400 - 20 = 380 wide
        // and 300 - 20 = 280 high.
        child->SetSizeDelta(Vector2(-20, -20));
        grandchild = Make("Grandchild", child);
        // Half of the child's 380 is 190, at the full height of 280.
        grandchild->SetAnchors(Vector2(0, 0), Vector2(0.5f, 1));
        grandchild->SetSizeDelta(Vector2(0, 0));
    }

    static RectTransform* Make(const char* name, RectTransform* parent) {
        return static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->transform());
    }

    // Public because the case lambdas reach these through a RectTransformTest&, which protected
    // access from the derived test class would not allow.
    RectTransform* root = nullptr;
    RectTransform* child = nullptr;
    RectTransform* grandchild = nullptr;
};

TEST_F(RectTransformTest, ARectFollowsEveryChangeAboveIt) {
    struct Case {
        const char* what;
        std::function<void(RectTransformTest&)> change;
        float width, height;  // the grandchild's size after the change
    };
    // The sizes follow from the chain. With the root at 600x100 the child is 580x80 and the
    // grandchild 290x80. An offset min of (50, 0) leaves the child's far edges 10 inside the root,
    // so it is 340x290 and the grandchild 170x290.
    const std::vector<Case> cases = {
        {"nothing", [](RectTransformTest&) {}, 190, 280},
        {"root resized", [](RectTransformTest& t) { t.root->SetSizeDelta(Vector2(600, 100)); }, 290, 80},
        {"child anchors", [](RectTransformTest& t) { t.child->SetAnchors(Vector2(0, 0), Vector2(0.5f, 1)); },
         90, 280},
        {"child stretched", [](RectTransformTest& t) { t.child->Stretch(); }, 200, 300},
        {"child width set",
         [](RectTransformTest& t) {
             t.child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
         },
         50, 280},
        {"child offset min", [](RectTransformTest& t) { t.child->SetOffsetMin(Vector2(50, 0)); }, 170, 290},
        {"child offset max", [](RectTransformTest& t) { t.child->SetOffsetMax(Vector2(-50, 0)); }, 170, 290},
        {"moved under the root", [](RectTransformTest& t) { t.grandchild->SetParent(t.root, false); }, 200,
         300},
        {"moved out of every rect", [](RectTransformTest& t) { t.grandchild->SetParent(nullptr, false); }, 0,
         0},
        {"moved under a new rect",
         [](RectTransformTest& t) {
             // This rect has a fixed size, so the grandchild gets half of 40 and all of 60.
             RectTransform* other = Make("Other", t.root);
             other->SetSizeDelta(Vector2(40, 60));
             t.grandchild->SetParent(other, false);
         },
         20, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        // Asked once before the change, so a size kept from before would show.
        ASSERT_FLOAT_EQ(grandchild->rect().width, 190);
        c.change(*this);
        EXPECT_FLOAT_EQ(grandchild->rect().width, c.width);
        EXPECT_FLOAT_EQ(grandchild->rect().height, c.height);
    }
}

TEST_F(RectTransformTest, PivotPlacesTheRectAroundItsOrigin) {
    // The pivot starts in the centre, so the left edge of the 380 wide rect is at -190.
    ASSERT_FLOAT_EQ(child->rect().x, -190);
    // Pivot (0, 1) is the top left corner: the rect then starts at x 0 and reaches down to y -280.
    child->SetPivot(Vector2(0, 1));
    EXPECT_FLOAT_EQ(child->rect().x, 0);
    EXPECT_FLOAT_EQ(child->rect().y, -280);
}

}  // namespace
