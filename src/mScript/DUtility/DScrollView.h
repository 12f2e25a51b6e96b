/*
 * Holds the state and entry points of a component that turns pan, scale and tap gestures into
 * movement and scaling of one rect inside another. The recognizers are created elsewhere, handed
 * in through the setters and held by shared ownership, while the three update callbacks receive
 * them through their common base type. Tuning values and running pan, zoom and animation state sit
 * side by side as public fields with defaults, so other code can read or change both kinds between
 * frames.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/input/ScaleGestureRecognizer.h"
#include "engine/input/TapGestureRecognizer.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

// A content rect inside a container that the player drags with inertia, pinches to zoom around the
// pinch point and double-taps to zoom, springing back inside the container and its scale limits.
// Its per-frame motion runs in LateUpdate, after the gestures and every Update of the frame.
class DScrollView : public engine::Component {
  public:
    float BounceModifier = 0.2f;
    engine::Ref<engine::Camera> CanvasCamera;
    engine::Ref<engine::RectTransform> containerRectTransform;
    engine::Ref<engine::RectTransform> contentRectTransform;
    float DoubleTapAnimationTimeSeconds = 0.5f;
    engine::Vector2 doubleTapPosEnd;
    engine::Vector2 doubleTapPosStart;
    float doubleTapScaleEnd = 1.0f;
    float doubleTapScaleStart = 1.0f;
    float doubleTapScaleTimeSecondsRemaining = 0.0f;
    float DoubleTapZoomInValue = 4.0f;
    // The defaults are ordered 0.1 < 0.5 < 2.5 < 4 < 8: both double-tap zoom values lie inside the
    // scale limits and on opposite sides of this threshold. Keep that order when tuning any one of
    // them.
    float DoubleTapZoomOutThreshold = 2.5f;
    float DoubleTapZoomOutValue = 0.5f;
    bool EnableTap = true;
    bool EnableZoom = true;
    engine::Vector2 lastScaleFocus;
    float MaximumScale = 8.0f;
    float MaxSpeed = 1024.0f;
    float MinimumScale = 0.1f;
    float PanDampening = 0.95f;
    bool PanEnabled = true;
    float PanOffTime = 0.1f;
    engine::Vector2 panStart;
    engine::Vector2 panVelocity;
    float ScaleDampening = 0.1f;
    float ScaleSpeed = 0.01f;
    engine::Ref<engine::GameObject> ScrollContent;
    engine::Ref<engine::GameObject> ScrollContentContainer;
    float zoomSpeed = 1.0f;

    void TogglePan(bool toggle);

    // Hands out another owning pointer, so the recognizer outlives a later replacement here for as
    // long as the caller keeps it. Null until one has been set.
    std::shared_ptr<engine::ScaleGestureRecognizer> ScaleGesture() const { return _scaleGesture; }
    // Only stores the pointer, giving up this component's share of the previous recognizer. It
    // does not attach Scale_Updated to the new one, and null empties the slot.
    void SetScaleGesture(std::shared_ptr<engine::ScaleGestureRecognizer> g) { _scaleGesture = std::move(g); }
    std::shared_ptr<engine::PanGestureRecognizer> PanGesture() const { return _panGesture; }
    void SetPanGesture(std::shared_ptr<engine::PanGestureRecognizer> g) { _panGesture = std::move(g); }
    std::shared_ptr<engine::TapGestureRecognizer> DoubleTapGesture() const { return _doubleTapGesture; }
    void SetDoubleTapGesture(std::shared_ptr<engine::TapGestureRecognizer> g) {
        _doubleTapGesture = std::move(g);
    }

    // Called by the gesture kit on every state change and executing update.
    void Scale_Updated(engine::GestureRecognizer* gesture);
    void Pan_Updated(engine::GestureRecognizer* gesture);
    void Tap_Updated(engine::GestureRecognizer* gesture);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    engine::Routine PanOff();
    bool Pinching() const;
    engine::Vector2 ToContainer(engine::Vector2 screen) const;
    engine::Vector2 ToContent(engine::Vector2 screen) const;
    void Fling(float dt);
    void AnimateDoubleTap(float dt);
    void Zoom();
    void KeepInside();

    std::shared_ptr<engine::ScaleGestureRecognizer> _scaleGesture;
    std::shared_ptr<engine::PanGestureRecognizer> _panGesture;
    std::shared_ptr<engine::TapGestureRecognizer> _doubleTapGesture;
};
