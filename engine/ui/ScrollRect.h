#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A scroll view: drag or wheel its content inside the viewport, with inertia and an elastic edge.
// Put a RectMask2D on the viewport to clip the content.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return _content.get(); }
    void SetContent(RectTransform* c) { _content = c; }
    // Its own rect unless set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { _viewport = v; }
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 30.0f;

    // 0..1 per axis: 0 shows the content's left / bottom end, 1 its right / top end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = Vector2::zero(); }
    bool dragging() const { return _dragging; }

    // Raised with the normalised position whenever the content moved.
    Event<Vector2> onValueChanged;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  protected:
    void LateUpdate() override;

  private:
    // Content and viewport bounds in the viewport's space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds);
    // How far the content lies outside the allowed range (0 when inside).
    Vector2 Offset(Vector2 delta);
    bool LocalPoint(Vector2 screen, Vector2& local);
    void SetContentPosition(Vector2 p);

    Ref<RectTransform> _content, _viewport;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart, _contentStart, _prevPosition;
    bool _hasPrev = false;
};

}  // namespace engine
