#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

using CanvasScalerTest = test::EngineTest;

struct Box {
    float left, top, right, bottom;  // window pixels, y down
};

// The drawn quad of the image with this red value.
Box DrawnBox(std::uint8_t red) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vertex& v : RenderPipeline::lastFrame().vertices()) {
        if (v.r != red) continue;
        b.left = std::min(b.left, v.x);
        b.top = std::min(b.top, v.y);
        b.right = std::max(b.right, v.x);
        b.bottom = std::max(b.bottom, v.y);
    }
    return b;
}

TEST_F(CanvasScalerTest, MatchesTheHeightAndFillsAWindowOfAnyShape) {
    struct Case {
        int width, height;
    };
    const Case cases[] = {{1280, 720}, {1000, 1000}, {2560, 1080}, {720, 1280}, {1024, 768}};
    const int startWidth = Screen::width();
    const int startHeight = Screen::height();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::SetResolution(c.width, c.height);
        GameObject* root = GameObject::Create<RectTransform>("Canvas");
        root->AddComponent<Canvas>();
        // One image over the whole canvas, one 108 x 108 in its top-right corner.
        GameObject* back = GameObject::Create<RectTransform>("Back", root->transform());
        static_cast<RectTransform*>(back->transform())->Stretch();
        back->AddComponent<Image>()->SetColor(Color(10 / 255.0f, 0, 0, 1));
        GameObject* badge = GameObject::Create<RectTransform>("Badge", root->transform());
        auto* rt = static_cast<RectTransform*>(badge->transform());
        rt->SetAnchors(Vector2(1, 1), Vector2(1, 1));
        rt->SetPivot(Vector2(1, 1));
        rt->SetAnchoredPosition(Vector2::zero());
        rt->SetSizeDelta(Vector2(108, 108));
        badge->AddComponent<Image>()->SetColor(Color(20 / 255.0f, 0, 0, 1));
        Step();

        const float w = static_cast<float>(c.width);
        const float h = static_cast<float>(c.height);
        const Rect canvas = static_cast<RectTransform*>(root->transform())->rect();
        EXPECT_NEAR(canvas.height, 1080.0f, 1e-3f);
        EXPECT_NEAR(canvas.width, 1080.0f * w / h, 1e-2f);
        // No bars: the full-canvas image reaches every edge of the window.
        const Box full = DrawnBox(10);
        EXPECT_NEAR(full.left, 0.0f, 0.5f);
        EXPECT_NEAR(full.top, 0.0f, 0.5f);
        EXPECT_NEAR(full.right, w, 0.5f);
        EXPECT_NEAR(full.bottom, h, 0.5f);
        // A tenth of the reference height is a tenth of the window's, in the window's corner.
        const Box corner = DrawnBox(20);
        EXPECT_NEAR(corner.right, w, 0.5f);
        EXPECT_NEAR(corner.top, 0.0f, 0.5f);
        EXPECT_NEAR(corner.right - corner.left, h / 10.0f, 0.5f);
        EXPECT_NEAR(corner.bottom - corner.top, h / 10.0f, 0.5f);
        GameObject::Destroy(root);
        Step();
    }
    Screen::SetResolution(startWidth, startHeight);  // the null device outlives the test
}

}  // namespace
