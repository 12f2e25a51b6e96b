/*
 * Lets the player drag, pinch and double-tap a content rectangle inside a container. The gesture
 * callbacks mostly store what is wanted: zoomSpeed and its focus, panVelocity, or the two ends of
 * a tap animation; only a running drag moves the content at once. LateUpdate applies the stored
 * values in a fixed order, and KeepInside comes last because it needs the final scale and position
 * of the frame. OnEnable makes new recognizers each time, and OnDisable unregisters them.
 */
#include "mScript/DUtility/DScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/GestureKit.h"
#include "engine/input/GestureState.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

using D = DScrollView;
VI_TEMPLATE_COMPONENT(DScrollView, f.Field("BounceModifier", &D::BounceModifier);
                      f.Field("CanvasCamera", &D::CanvasCamera);
                      f.Field("DoubleTapAnimationTimeSeconds", &D::DoubleTapAnimationTimeSeconds);
                      f.Field("DoubleTapZoomInValue", &D::DoubleTapZoomInValue);
                      f.Field("DoubleTapZoomOutThreshold", &D::DoubleTapZoomOutThreshold);
                      f.Field("DoubleTapZoomOutValue", &D::DoubleTapZoomOutValue);
                      f.Field("EnableTap", &D::EnableTap); f.Field("EnableZoom", &D::EnableZoom);
                      f.Field("MaximumScale", &D::MaximumScale); f.Field("MaxSpeed", &D::MaxSpeed);
                      f.Field("MinimumScale", &D::MinimumScale); f.Field("PanDampening", &D::PanDampening);
                      f.Field("PanEnabled", &D::PanEnabled); f.Field("PanOffTime", &D::PanOffTime);
                      f.Field("ScaleDampening", &D::ScaleDampening); f.Field("ScaleSpeed", &D::ScaleSpeed);
                      f.Field("ScrollContent", &D::ScrollContent);
                      f.Field("ScrollContentContainer", &D::ScrollContentContainer);
                      f.Field("zoomSpeed", &D::zoomSpeed));

}  // namespace

using engine::GestureState;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

// Gives null for an unset object and for one whose transform is not a RectTransform, so both cases
// end as an empty reference.
engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& go) {
    engine::GameObject* g = go.get();
    return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
}

}  // namespace

void DScrollView::OnEnable() {
    containerRectTransform = RectOf(ScrollContentContainer);
    contentRectTransform = RectOf(ScrollContent);
    engine::GameObject* view = ScrollContentContainer.get();

    _scaleGesture = std::make_shared<engine::ScaleGestureRecognizer>();
    _scaleGesture->threshold = 0.0f;
    _scaleGesture->SetView(view);
    _scaleGesture->stateUpdated.Add(this, &DScrollView::Scale_Updated);

    _doubleTapGesture = std::make_shared<engine::TapGestureRecognizer>();
    _doubleTapGesture->numberOfTapsRequired = 2;
    _doubleTapGesture->SetView(view);
    _doubleTapGesture->stateUpdated.Add(this, &DScrollView::Tap_Updated);

    _panGesture = std::make_shared<engine::PanGestureRecognizer>();
    _panGesture->maximumTouches = 2;
    _panGesture->allowSimultaneous = true;  // drag and pinch together
    _panGesture->SetView(view);
    _panGesture->stateUpdated.Add(this, &DScrollView::Pan_Updated);

    engine::GestureKit::Add(_scaleGesture);
    engine::GestureKit::Add(_doubleTapGesture);
    engine::GestureKit::Add(_panGesture);
}

void DScrollView::OnDisable() {
    // Once the kit is gone there is nothing to unregister from.
    if (!engine::GestureKit::exists()) return;
    if (_scaleGesture) {
        _scaleGesture->stateUpdated.Remove(this, &DScrollView::Scale_Updated);
        engine::GestureKit::Remove(_scaleGesture);
    }
    if (_doubleTapGesture) {
        _doubleTapGesture->stateUpdated.Remove(this, &DScrollView::Tap_Updated);
        engine::GestureKit::Remove(_doubleTapGesture);
    }
    if (_panGesture) {
        _panGesture->stateUpdated.Remove(this, &DScrollView::Pan_Updated);
        engine::GestureKit::Remove(_panGesture);
    }
}

void DScrollView::TogglePan(bool toggle) {
    if (toggle) {
        PanEnabled = true;
        return;
    }
    // Later, so a drag that ends a moment after still finishes.
    StartRoutine(PanOff());
}

engine::Routine DScrollView::PanOff() {
    co_await engine::Wait::Seconds(PanOffTime);
    PanEnabled = false;
}

// While this holds, Zoom lets the scale go past its limits.
bool DScrollView::Pinching() const {
    return _scaleGesture && _scaleGesture->state() == GestureState::Executing;
}

Vector2 DScrollView::ToContainer(Vector2 screen) const {
    Vector2 local;
    if (engine::RectTransform* c = containerRectTransform.get())
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(c, screen, nullptr, local);
    return local;
}

Vector2 DScrollView::ToContent(Vector2 screen) const {
    Vector2 local;
    if (engine::RectTransform* c = contentRectTransform.get())
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(c, screen, CanvasCamera.get(),
                                                                         local);
    return local;
}

void DScrollView::Scale_Updated(engine::GestureRecognizer* gesture) {
    auto* pinch = dynamic_cast<engine::ScaleGestureRecognizer*>(gesture);
    if (!pinch || pinch->state() != GestureState::Executing) return;
    const float m = pinch->scaleMultiplier();
    // A change of up to 0.1 percent counts as none, so tiny finger movements do not feed
    // zoomSpeed.
    if (m >= 0.999f && m <= 1.001f) return;
    // Both directions weigh the same: a multiplier of 2 adds 2 * ScaleSpeed, and 0.5 adds -2 *
    // ScaleSpeed. Updates add up until Zoom draws the value back toward 1.
    if (m > 1.0f)
        zoomSpeed += m * ScaleSpeed;
    else
        zoomSpeed += (-1.0f / m) * ScaleSpeed;
    // The focus is kept after the pinch ends, so the bounce back to the limits stays centred on
    // the same point.
    lastScaleFocus = pinch->focus();
}

void DScrollView::Pan_Updated(engine::GestureRecognizer* gesture) {
    if (!PanEnabled || !gesture) return;
    engine::RectTransform* content = contentRectTransform.get();
    if (!content) return;
    switch (gesture->state()) {
        case GestureState::Began:
            // Later steps add the whole drag distance to this start, not to the current position,
            // so errors do not build up.
            panStart = content->anchoredPosition();
            break;
        case GestureState::Executing:
            // Converting both the distance and zero and subtracting leaves a pure length in
            // container units; the container's own offset cancels out.
            content->SetAnchoredPosition(panStart +
                                         (ToContainer(gesture->distance()) - ToContainer(Vector2::zero())));
            break;
        case GestureState::Ended:
            // Speed is taken only when the drag ends, with each axis held within MaxSpeed either
            // way; Fling then uses it up frame by frame.
            panVelocity = Vector2(Mathf::Clamp(gesture->velocityX(), -MaxSpeed, MaxSpeed),
                                  Mathf::Clamp(gesture->velocityY(), -MaxSpeed, MaxSpeed));
            break;
        default:
            break;
    }
}

void DScrollView::Tap_Updated(engine::GestureRecognizer* gesture) {
    // Time left over means an animation is still running; a new tap would replace its start and
    // end halfway through.
    if (!gesture || doubleTapScaleTimeSecondsRemaining != 0.0f || gesture->state() != GestureState::Ended)
        return;
    engine::RectTransform* content = contentRectTransform.get();
    if (!content) return;
    const float scale = content->localScale().x;
    doubleTapScaleStart = scale;
    doubleTapScaleTimeSecondsRemaining = DoubleTapAnimationTimeSeconds;
    // A scale at the threshold already counts as zoomed in: with a threshold of 2, a scale of 2
    // goes to the zoom-out value and 1.9 to the zoom-in value.
    doubleTapScaleEnd = scale >= DoubleTapZoomOutThreshold ? std::min(MaximumScale, DoubleTapZoomOutValue)
                                                           : std::max(MinimumScale, DoubleTapZoomInValue);
    doubleTapPosStart = content->anchoredPosition();
    // Moves the tapped point to the content's anchor at the final scale: a tap at (100, 50) with
    // an end scale of 2 gives (-200, -100).
    doubleTapPosEnd = ToContent(gesture->focus()) * -doubleTapScaleEnd;
}

void DScrollView::LateUpdate() {
    // The helpers called below use both rectangles without testing them, so this check has to come
    // first.
    if (!contentRectTransform || !containerRectTransform) return;
    const float dt = engine::Time::deltaTime();
    Fling(dt);
    if (EnableTap && doubleTapScaleTimeSecondsRemaining > 0.0f) AnimateDoubleTap(dt);
    if (EnableZoom) Zoom();
    KeepInside();
}

void DScrollView::Fling(float dt) {
    engine::RectTransform* content = contentRectTransform.get();
    // The distance follows the frame time: a speed of 600 over 0.02 seconds moves the content by
    // 12 units.
    content->SetAnchoredPosition(content->anchoredPosition() + panVelocity * dt);
    // Once per frame whatever its length, as the game has always felt.
    panVelocity = panVelocity * PanDampening;
}

void DScrollView::AnimateDoubleTap(float dt) {
    engine::RectTransform* content = contentRectTransform.get();
    // Ending at exactly 0 matters, because Tap_Updated compares with 0 before it accepts the next
    // double tap.
    doubleTapScaleTimeSecondsRemaining = std::max(0.0f, doubleTapScaleTimeSecondsRemaining - dt);
    // Progress runs from 0 to 1: with 0.1 of 0.4 seconds left, p is 0.75.
    const float p = Mathf::Clamp01(1.0f - doubleTapScaleTimeSecondsRemaining / DoubleTapAnimationTimeSeconds);
    const float s = doubleTapScaleStart + (doubleTapScaleEnd - doubleTapScaleStart) * p;
    content->SetLocalScale(Vector3(s, s, 1.0f));
    content->SetAnchoredPosition(doubleTapPosStart + (doubleTapPosEnd - doubleTapPosStart) * p);
}

void DScrollView::Zoom() {
    engine::RectTransform* content = contentRectTransform.get();
    // zoomSpeed is a factor per frame that rests at 1, meaning no change. With a ScaleDampening of
    // 0.25, a value of 1.4 drops to 1.3 here.
    zoomSpeed += (1.0f - zoomSpeed) * Mathf::Clamp01(ScaleDampening);
    const float a = content->localScale().x * zoomSpeed;
    float s = a;
    // A pinch may overshoot: with limits 1 and 3, the scale is held between 0.75 and about 4.
    // After it ends, the other branches pull the scale back by a share each frame, so 4 with a
    // BounceModifier of 0.2 becomes 3.8.
    if (Pinching()) {
        s = Mathf::Clamp(a, 0.75f * MinimumScale, 1.333f * MaximumScale);
    } else if (a > MaximumScale) {
        s = a + (MaximumScale - a) * Mathf::Clamp01(BounceModifier);
    } else if (a < MinimumScale) {
        s = a + (MinimumScale - a) * Mathf::Clamp01(BounceModifier);
    }
    // The focus is measured in content units before and after scaling, and the shift puts the same
    // point back under it. Going from scale 1 to 2 with the focus at 100 reads 50 afterwards, so
    // the content moves by (50 - 100) * 2 = -100.
    const Vector2 before = ToContent(lastScaleFocus);
    content->SetLocalScale(Vector3(s, s, 1.0f));
    const Vector2 after = ToContent(lastScaleFocus);
    content->SetAnchoredPosition(content->anchoredPosition() + (after - before) * s);
}

void DScrollView::KeepInside() {
    engine::RectTransform* content = contentRectTransform.get();
    const engine::Rect r = content->rect();
    const engine::Rect c = containerRectTransform->rect();
    const Vector3 scale = content->localScale();
    const Vector2 pos = content->anchoredPosition();
    // Works out the wanted position for one axis, where k is the scale and a the current position.
    auto axis = [](float rMin, float rSize, float k, float cMin, float cSize, float a) {
        const float scaled = rSize * k;
        // Content that fits inside the container is centred and cannot be moved off for long.
        if (cSize >= scaled) return cMin + cSize * 0.5f;
        // The low edge of the scaled content, with growth split evenly between both sides: rMin
        // -100, size 200, scale 2 and position 30 give -170.
        const float e = rMin - (scaled - rSize) * 0.5f + a;
        // The content is larger than the container here, so at most one side can show a gap. With
        // the low edge at -170 and the container starting at -180, the gap of 10 turns position 30
        // into 20.
        if (e > cMin) return a - (e - cMin);
        if (e + scaled < cMin + cSize) return a + (cMin + cSize - (e + scaled));
        return a;
    };
    const Vector2 target(axis(r.xMin(), r.width, scale.x, c.xMin(), c.width, pos.x),
                         axis(r.yMin(), r.height, scale.y, c.yMin(), c.height, pos.y));
    // Only a share of the way is covered each frame, so the content springs back; a BounceModifier
    // of 1 would snap it at once.
    content->SetAnchoredPosition(pos + (target - pos) * Mathf::Clamp01(BounceModifier));
}
