#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

using RenderModuleTest = test::EngineTest;

// Top edge, in window pixels, of the quad drawn with this red value.
float DrawnTop(std::uint8_t red) {
    float top = 1e9f;
    for (const Vertex& v : RenderPipeline::lastFrame().vertices())
        if (v.r == red) top = std::min(top, v.y);
    return top;
}

RectTransform* Item(Transform* list, float height, std::uint8_t red) {
    GameObject* go = GameObject::Create<RectTransform>("item", list);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(Vector2(400, height));
    go->AddComponent<Image>()->SetColor(Color(red / 255.0f, 0, 0, 1));
    return rt;
}

// Shrinks an item in its first LateUpdate.
class Resizer : public Component {
  public:
    RectTransform* item = nullptr;

  protected:
    void LateUpdate() override {
        if (item) item->SetSizeDelta(Vector2(400, 200));
        item = nullptr;
    }
};

TEST_F(RenderModuleTest, ALayoutChangeIsDrawnInTheFrameItHappensIn) {
    GameObject* root = GameObject::Create<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    GameObject* list = GameObject::Create<RectTransform>("List", root->transform());
    auto* listRect = static_cast<RectTransform*>(list->transform());
    listRect->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    listRect->SetPivot(Vector2(0, 1));
    listRect->SetAnchoredPosition(Vector2::zero());
    listRect->SetSizeDelta(Vector2(400, 1080));
    list->AddComponent<VerticalLayoutGroup>();
    RectTransform* first = Item(list->transform(), 100, 30);
    Item(list->transform(), 100, 40);
    const float pixelsPerUnit = static_cast<float>(Screen::height()) / 1080.0f;

    Step();
    EXPECT_NEAR(DrawnTop(40), 100 * pixelsPerUnit, 0.5f);
    // Between frames the first item grows: the second is drawn lower in the very next frame.
    first->SetSizeDelta(Vector2(400, 300));
    Step();
    EXPECT_NEAR(DrawnTop(40), 300 * pixelsPerUnit, 0.5f);
    // And a change made by game code in the frame, here in a LateUpdate, shows in that frame too.
    auto* resizer = list->AddComponent<Resizer>();
    resizer->item = first;
    Step();
    EXPECT_NEAR(DrawnTop(40), 200 * pixelsPerUnit, 0.5f);
}

}  // namespace
