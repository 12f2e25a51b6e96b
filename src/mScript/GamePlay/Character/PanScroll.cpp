/*
 * Pans the camera with a one-finger drag, then lets it glide and spring back inside the bounds.
 * The recogniser lives from OnEnable to OnDisable and feeds PanGestureCallback, which moves the
 * camera during a drag and stores a velocity at its end. LateUpdate spends that velocity frame by
 * frame and pulls the camera back, whether or not PanEnabled is set.
 */
#include "mScript/GamePlay/Character/PanScroll.h"

#include "engine/core/Time.h"
#include "engine/input/GestureKit.h"
#include "engine/template/TemplateFields.h"

engine::Camera* PanScroll::Cam() {
    if (!camera) camera = engine::Ref<engine::Camera>(engine::Camera::main());
    return camera.get();
}

float PanScroll::UnitsPerPixel() {
    engine::Camera* cam = Cam();
    return cam ? cam->unitsPerPixel() : 1.0f;
}

void PanScroll::OnEnable() {
    Cam();
    // An existing recogniser is kept, so the callback is not added twice.
    if (PanGesture) return;
    PanGesture = std::make_shared<engine::PanGestureRecognizer>();
    PanGesture->maximumTouches = 1;
    PanGesture->SetView(ScrollContent.get());
    PanGesture->stateUpdated.Add(this, &PanScroll::PanGestureCallback);
    engine::GestureKit::Add(PanGesture);
}

void PanScroll::OnDisable() {
    if (!PanGesture) return;
    engine::GestureKit::Remove(PanGesture);
    PanGesture.reset();
}

void PanScroll::PanGestureCallback(engine::GestureRecognizer* gesture) {
    if (!PanEnabled || gesture == nullptr) return;
    engine::Camera* cam = Cam();
    if (cam == nullptr) return;
    const float k = UnitsPerPixel();
    const engine::Vector2 distance = gesture->distance() * k;
    switch (gesture->state()) {
        case engine::GestureState::Began:
            // The distance at the start becomes the reference, so the first move is measured from
            // here and the camera does not jump.
            _oldChange = distance;
            break;
        case engine::GestureState::Executing: {
            engine::Transform* t = cam->transform();
            // Old minus new moves the camera against the finger, so the map follows it. With
            // ReduceSpeed 2, a distance going from 10 to 14 units moves the camera by -2.
            const engine::Vector2 move = (_oldChange - distance) / ReduceSpeed;
            const engine::Vector3 p = t->position();
            t->SetPosition({p.x + move.x, p.y + move.y, p.z});
            _oldChange = distance;
            break;
        }
        case engine::GestureState::Ended: {
            // Later gesture states are ignored from here until TogglePan(true), but the glide goes
            // on in LateUpdate.
            PanEnabled = false;
            const engine::Vector2 v = gesture->velocity() * k / ReduceSpeed;
            // Each axis is limited separately, in world units per second.
            _panVelocity = {engine::Mathf::Clamp(v.x, -MaxSpeed, MaxSpeed),
                            engine::Mathf::Clamp(v.y, -MaxSpeed, MaxSpeed)};
            break;
        }
        default:
            break;
    }
}

void PanScroll::LateUpdate() {
    engine::Camera* cam = Cam();
    if (cam == nullptr) return;
    engine::Transform* t = cam->transform();
    engine::Vector3 p = t->position();
    const float dt = engine::Time::deltaTime();
    // The velocity is the finger's, so it is subtracted, matching the direction of the drag.
    p.x -= _panVelocity.x * dt;
    p.y -= _panVelocity.y * dt;
    // Applied once per frame: at 0.95, a speed of 100 becomes 95, then 90.25.
    _panVelocity = _panVelocity * PanDampening;
    // During a drag the camera may leave the bounds; the pull back waits for the release.
    const bool dragging = PanGesture && PanGesture->state() == engine::GestureState::Executing;
    if (!dragging) {
        engine::Vector3 target = p;
        if (p.x < -MaxX || p.x > MaxX) {
            target.x = engine::Mathf::Clamp(p.x, -MaxX, MaxX);
            _panVelocity.x = 0.0f;
        }
        if (p.y < -MaxY || p.y > MaxY) {
            target.y = engine::Mathf::Clamp(p.y, -MaxY, MaxY);
            _panVelocity.y = 0.0f;
        }
        // The factor is the share of the overshoot removed each frame: with MaxX 50 and 0.2, an x
        // of 60 goes to 58, then 56.4. Inside the bounds target equals p and nothing changes.
        const float k = engine::Mathf::Clamp01(BounceModifier);
        p.x += (target.x - p.x) * k;
        p.y += (target.y - p.y) * k;
    }
    if (!(p == t->position())) t->SetPosition(p);
}

void PanScroll::LockIn() {
    engine::Camera* cam = Cam();
    if (cam == nullptr) return;
    engine::Transform* t = cam->transform();
    const engine::Vector3 p = t->position();
    // Goes to the nearest point within the bounds in one step, without the spring, and keeps z.
    t->SetPosition({engine::Mathf::Clamp(p.x, -MaxX, MaxX), engine::Mathf::Clamp(p.y, -MaxY, MaxY), p.z});
}

void PanScroll::ForcePos(engine::Vector3 pos) {
    // The position is taken as given, z included; if it lies outside the bounds, LateUpdate
    // springs it back.
    if (engine::Camera* cam = Cam()) cam->transform()->SetPosition(pos);
}

VI_TEMPLATE_COMPONENT(PanScroll, f.Field("BounceModifier", &PanScroll::BounceModifier);
                      f.Ref("camera", &PanScroll::camera); f.Field("MaxSpeed", &PanScroll::MaxSpeed);
                      f.Field("MaxX", &PanScroll::MaxX); f.Field("MaxY", &PanScroll::MaxY);
                      f.Field("PanDampening", &PanScroll::PanDampening);
                      f.Field("PanEnabled", &PanScroll::PanEnabled);
                      f.Field("ReduceSpeed", &PanScroll::ReduceSpeed);
                      f.Ref("ScrollContent", &PanScroll::ScrollContent);
                      f.Method("EnablePan", [](PanScroll& p) { p.TogglePan(true); });
                      f.Method("DisablePan", [](PanScroll& p) { p.TogglePan(false); });
                      f.Method("LockIn", &PanScroll::LockIn););
