#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightMask.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

class SpotlightMaskTest : public test::EngineTest {};

TEST_F(SpotlightMaskTest, PointerReachesWhatIsUnderTheHolesOnly) {
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* target = GameObject::Create<RectTransform>("Target", canvas->transform());
    auto* targetRect = static_cast<RectTransform*>(target->transform());
    targetRect->SetSizeDelta(Vector2(300, 150));
    target->AddComponent<Image>();
    int clicks = 0;
    target->AddComponent<Button>()->onClick.Add(target, [&] { ++clicks; });

    GameObject* maskGo = GameObject::Create<RectTransform>("Mask", canvas->transform());
    static_cast<RectTransform*>(maskGo->transform())->Stretch();
    auto* mask = maskGo->AddComponent<SpotlightMask>();
    Step();
    mask->AddHoleAround(targetRect, 10, false);
    mask->AddCircleHole(Vector2(600, 300), 100);
    Step();

    // Screen 1280x720 shows the 1920x1080 canvas at 2/3: the target spans 540..740 x 310..410.
    struct Case {
        Vector2 screen;
        GameObject* hit;
    };
    const Case cases[] = {
        {{640, 360}, target},    // centre of the rect hole
        {{545, 315}, target},    // inside the hole near its corner
        {{640, 430}, maskGo},    // above the hole
        {{1100, 620}, maskGo},   // in the circle's box but outside the circle
        {{1040, 560}, nullptr},  // inside the circle: nothing under it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        EXPECT_EQ(EventSystem::Raycast(c.screen), c.hit);
    }
    Input::SimulateClick(Vector2(640, 360));
    Input::SimulateClick(Vector2(640, 430));
    Step();
    EXPECT_EQ(clicks, 1);
    // Darkness is drawn around the holes, not over them.
    EXPECT_GT(RenderPipeline::lastFrame().quadCount(), 8);
}

}  // namespace
