/*
 * Moves a camera through PanScroll and a character through MainCharacter one simulated frame at a
 * time, reading positions back after each stretch. Pan input reaches the scroller in two ways: a
 * scripted recogniser handed straight to its callback, and simulated pointer events picked up by
 * the frames that follow. A release leaves a velocity on the scroller, which later frames apply to
 * the camera. The character tests look at when its callbacks run as much as at where it lands.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "mScript/GamePlay/Character/MainCharacter.h"
#include "mScript/GamePlay/Character/PanScroll.h"
#include "tests/support/Harness.h"

namespace {

// A pan recogniser whose state the test sets.
class ScriptedPan : public engine::PanGestureRecognizer {
  public:
    void Set(engine::GestureState s, engine::Vector2 distance, engine::Vector2 velocity) {
        _state = s;
        _distance = distance;
        _velocity = velocity;
    }
};

class PanScrollTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(1920, 1080);
        auto* camGo = engine::GameObject::Create("Main Camera");
        camGo->transform()->SetPosition({0, 0, -1000});
        cam = camGo->AddComponent<engine::Camera>();
        // Half of the 1080 pixel screen height, so one pixel covers one world unit and drag
        // distances can be compared with camera positions directly.
        cam->SetOrthographicSize(540);
        pan = engine::GameObject::Create("Pan")->AddComponent<PanScroll>();
        pan->MaxX = 960;
        pan->MaxY = 540;
        Step();
    }
    engine::Vector3 At() const { return cam->transform()->position(); }
    engine::Camera* cam = nullptr;
    PanScroll* pan = nullptr;
};

TEST_F(PanScrollTest, AReleaseThrowsTheCameraNoFasterThanTheLimit) {
    pan->PanEnabled = true;
    ScriptedPan g;
    // The vertical speed comes through halved, -300 to -150. Half of 5000 would be 2500, so the
    // horizontal speed ends at the limit of 1024.
    g.Set(engine::GestureState::Ended, {0, 0}, {5000, -300});
    pan->PanGestureCallback(&g);
    EXPECT_FLOAT_EQ(pan->_panVelocity.x, 1024.0f);
    EXPECT_FLOAT_EQ(pan->_panVelocity.y, -150.0f);
    // The release switches panning off.
    EXPECT_FALSE(pan->PanEnabled);
    const float x = At().x;
    Step();
    // A frame lasts 1/64 s, so the throw moves the camera 16 units, against the direction of the
    // pan. The same frame takes 5% off the speed, leaving 972.8.
    EXPECT_NEAR(At().x, x - 1024.0f / 64.0f, 1e-3f);
    EXPECT_NEAR(pan->_panVelocity.x, 1024.0f * 0.95f, 1e-3f);
}

TEST_F(PanScrollTest, BeyondTheBoundsEachFrameClosesAFifthAndLockInSnaps) {
    struct Case {
        engine::Vector2 from;
        engine::Vector2 afterOne;
    };
    // 1060 lies 100 beyond the bound of 960, and a fifth of that is 20, giving 1040. Each axis is
    // treated alone, and a point inside the bounds stays put.
    const Case cases[] = {{{1060, 0}, {1040, 0}}, {{-1060, 640}, {-1040, 620}}, {{500, -300}, {500, -300}}};
    for (const auto& c : cases) {
        pan->_panVelocity = {};
        cam->transform()->SetPosition({c.from.x, c.from.y, -1000});
        Step();
        EXPECT_NEAR(At().x, c.afterOne.x, 1e-3f);
        EXPECT_NEAR(At().y, c.afterOne.y, 1e-3f);
        pan->LockIn();
        // After one frame the camera is still outside on the same side, so clamping the starting
        // point gives the same result as clamping where it now stands.
        EXPECT_FLOAT_EQ(At().x, std::clamp(c.from.x, -960.0f, 960.0f));
        EXPECT_FLOAT_EQ(At().y, std::clamp(c.from.y, -540.0f, 540.0f));
        EXPECT_FLOAT_EQ(At().z, -1000.0f);
    }
}

TEST_F(PanScrollTest, OneDragPerEnable) {
    pan->PanDampening = 0;  // no throw, so only the drags move the camera
    pan->ReduceSpeed = 2;
    auto drag = [&](float dx) {
        engine::Input::SimulatePointerDown({900, 500});
        Step();
        // Ten equal moves with a frame after each, so the pan sees a gradual drag: 200 pixels
        // arrive as steps of 20.
        for (int i = 1; i <= 10; ++i) {
            engine::Input::SimulatePointerMove({900 + dx * float(i) / 10.0f, 500});
            Step();
        }
        engine::Input::SimulatePointerUp({900 + dx, 500});
        Step();
        Step();
    };
    pan->TogglePan(true);
    drag(200);
    // Dragged right by 200 pixels (one unit each here): the camera went left by half.
    EXPECT_NEAR(At().x, -100.0f, 1.5f);
    EXPECT_FALSE(pan->PanEnabled);
    // Panning went off with the first release, so the same drag now leaves the camera where it
    // was.
    drag(200);
    EXPECT_NEAR(At().x, -100.0f, 1.5f);
    pan->TogglePan(true);
    drag(-200);
    EXPECT_NEAR(At().x, 0.0f, 1.5f);
}

class MainCharacterTest : public engine::test::EngineTest {};

TEST_F(MainCharacterTest, AJumpLandsSixAboveThePointAfterItsTimeThenCallsBack) {
    auto* go = engine::GameObject::Create("MainCharacter");
    auto* figure = engine::GameObject::Create("Figure", go->transform());
    figure->transform()->SetLocalPosition({0, 14, 0});
    auto* anim = go->AddComponent<engine::Animation>();
    auto* c = go->AddComponent<MainCharacter>();
    c->JumpTime = 1.0f;
    Step();
    int calls = 0;
    c->DoJump({100, 200, 0}, [&] { ++calls; });
    // Just short of the one second jump; the next advance passes it at 1.05 s.
    Advance(0.95);
    EXPECT_EQ(calls, 0);
    Advance(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 100.0f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 206.0f);
    // The figure itself comes down onto its feet.
    EXPECT_FLOAT_EQ(figure->transform()->localPosition().y, 0.0f);
    Advance(1.0);
    EXPECT_EQ(calls, 1);
    (void)anim;
}

TEST_F(MainCharacterTest, APressRaisesOnClick) {
    auto* c = engine::GameObject::Create("MainCharacter")->AddComponent<MainCharacter>();
    int clicks = 0;
    // A press with nobody listening must do no harm and is not kept for later, so only the second
    // press counts.
    c->OnPointerDown();
    c->OnClick.Add([&] { ++clicks; });
    c->OnPointerDown();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
