#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/render/Camera.h"

// Drag panning of the island map's camera: one finger moves it, a release throws it with inertia,
// and outside the bounds it springs softly back. A drag's end switches panning off until
// TogglePan(true) (a press on the map's background) switches it on again.
class PanScroll : public engine::Component {
  public:
    engine::Vector2 _oldChange;
    engine::Vector2 _panVelocity;
    float BounceModifier = 0.2f;
    engine::Ref<engine::Camera> camera;
    float MaxSpeed = 1024.0f;
    float MaxX = 0.0f;
    float MaxY = 0.0f;
    float PanDampening = 0.95f;
    bool PanEnabled = false;
    std::shared_ptr<engine::PanGestureRecognizer> PanGesture;
    float ReduceSpeed = 2.0f;
    engine::Ref<engine::GameObject> ScrollContent;

    void TogglePan(bool toggle) { PanEnabled = toggle; }
    void LockIn();
    void ForcePos(engine::Vector3 pos);
    // The recogniser's state changes and updates; distances arrive in screen pixels and are taken
    // in world units of the map camera.
    void PanGestureCallback(engine::GestureRecognizer* gesture);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    engine::Camera* Cam();
    float UnitsPerPixel();
};
