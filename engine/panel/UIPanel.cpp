/*
 * Runs a panel's show and hide as a four-state machine around one linear progress value. Show()
 * and Hide() set the state and input flags and raise the start events, Animate() moves progress by
 * frame time, and Pose() turns state and progress into position, scale and alpha. Poses are built
 * from a rest position and scale captured while the panel is not moving, since the animation
 * overwrites the transform. Event handlers may call back in or destroy the panel, so end events
 * come last, after state and pose are settled.
 */
#include "engine/panel/UIPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Adds the group on first use, so a panel needs no CanvasGroup set up beforehand.
CanvasGroup* UIPanel::Group() {
    auto* g = GetComponent<CanvasGroup>();
    return g ? g : gameObject()->AddComponent<CanvasGroup>();
}

void UIPanel::Awake() {
    CaptureRest();
    // The fields default to fully shown, so only a hidden start needs work. They are set directly
    // rather than through Hide(), which would raise events.
    if (startHidden) {
        _state = State::Hidden;
        _progress = 0.0f;
        CanvasGroup* group = Group();
        group->interactable = false;
        group->blocksRaycasts = false;
        Pose();
    }
}

void UIPanel::CaptureRest() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) _restPosition = rt->anchoredPosition();
    _restScale = transform()->localScale();
    _restKnown = true;
}

Vector2 UIPanel::SlideOffsetPosition() const {
    // The slide distance is the parent's full size, or this size when there is no parent rect.
    // With rest x 100 in a parent 1920 wide, Left starts at -1820.
    Vector2 size{1920.0f, 1080.0f};
    if (auto* rt = dynamic_cast<RectTransform*>(transform()))
        if (RectTransform* parent = rt->parentRect())
            size = Vector2(parent->rect().width, parent->rect().height);
    switch (slide) {
        case Slide::Left:
            return {_restPosition.x - size.x, _restPosition.y};
        case Slide::Right:
            return {_restPosition.x + size.x, _restPosition.y};
        case Slide::Top:
            return {_restPosition.x, _restPosition.y + size.y};
        case Slide::Bottom:
            return {_restPosition.x, _restPosition.y - size.y};
        case Slide::Custom:
            return customStartPosition;
        case Slide::None:
            break;
    }
    return _restPosition;
}

// The hide curve eases the part already hidden: with InQuad at progress 0.5, k is 1 - 0.25 = 0.75.
void UIPanel::Pose() {
    CanvasGroup* group = Group();
    // On the curve it set out on, also after a turn-round, so the pose goes back the way it came.
    const float k = _state == State::Hidden  ? 0.0f
                    : _state == State::Shown ? 1.0f
                    : _showCurve             ? EvaluateEase(showEase, _progress)
                                             : 1.0f - EvaluateEase(hideEase, 1.0f - _progress);
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (slide != Slide::None && rt) {
        // A hidden panel rests in place: nothing draws it, and a later show starts from a known spot.
        const Vector2 from = SlideOffsetPosition();
        rt->SetAnchoredPosition(_state == State::Hidden ? _restPosition : from + (_restPosition - from) * k);
    }
    if (scale) {
        // With startScale 0.6 and k 0.5 this is 0.8 of the rest scale. Hidden returns to full rest
        // scale because the next show captures it again; a pose left small would shrink the panel
        // further with each cycle.
        const float s = _state == State::Hidden ? 1.0f : startScale + (1.0f - startScale) * k;
        transform()->SetLocalScale(_restScale * s);
    }
    if (_state == State::Hidden) {
        group->SetAlpha(0.0f);
    } else {
        // An ease such as OutBack goes past 1; position and scale may overshoot with it, alpha may
        // not.
        group->SetAlpha(fade ? std::clamp(k, 0.0f, 1.0f) : 1.0f);
    }
}

void UIPanel::Show(bool instant) {
    // Repeated calls are ignored, but an instant one gets through to a running show and ends it.
    if (_state == State::Shown || (_state == State::Showing && !instant)) return;
    const Ref<UIPanel> self(this);
    if (_state == State::Showing) {  // finish the running show at once
        _progress = 1.0f;
        _state = State::Shown;
        Pose();
        onShown.Invoke();
        return;
    }
    // A turn-round keeps the curve it is on, so the panel does not jump.
    if (_state == State::Hidden) {
        // Captured only from Hidden: halfway through a hide the transform holds an animated pose,
        // which would become the new rest.
        CaptureRest();
        _showCurve = true;
    }
    CanvasGroup* group = Group();
    group->interactable = true;
    group->blocksRaycasts = true;
    _state = State::Showing;
    // Restarts the auto-hide count for this showing.
    _shownFor = 0.0f;
    if (instant || showDuration <= 0.0f) {
        onShowStart.Invoke();
        if (!self || _state != State::Showing) return;  // a handler turned it round
        _progress = 1.0f;
        _state = State::Shown;
        Pose();
        onShown.Invoke();
        return;
    }
    // Posed before the event, so handlers find the panel at its starting pose rather than at rest.
    Pose();
    onShowStart.Invoke();
}

void UIPanel::Hide(bool instant) {
    if (_state == State::Hidden || (_state == State::Hiding && !instant)) return;
    const Ref<UIPanel> self(this);
    if (_state == State::Hiding) {  // finish the running hide at once
        _progress = 0.0f;
        _state = State::Hidden;
        Pose();
        onHidden.Invoke();
        return;
    }
    if (_state == State::Shown) {
        // Taken again while shown, so a move the game made meanwhile becomes the new rest.
        CaptureRest();
        _showCurve = false;
    }
    CanvasGroup* group = Group();
    group->interactable = false;
    group->blocksRaycasts = false;
    _state = State::Hiding;
    if (instant || hideDuration <= 0.0f) {
        onHideStart.Invoke();
        // A handler that called Show() has changed the state, so this hide stops without its end
        // event.
        if (!self || _state != State::Hiding) return;
        _progress = 0.0f;
        _state = State::Hidden;
        Pose();
        onHidden.Invoke();
        return;
    }
    Pose();
    onHideStart.Invoke();
}

void UIPanel::Animate(float deltaTime) {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : deltaTime;
    // On scaled time a paused game gives 0 here, and both the animation and the auto-hide count
    // stand still.
    if (dt <= 0.0f) return;
    switch (_state) {
        case State::Showing:
            // The floor avoids a division by zero if the duration is set to 0 during the
            // animation.
            _progress = std::min(1.0f, _progress + dt / std::max(showDuration, 1e-4f));
            if (_progress >= 1.0f) {
                _state = State::Shown;
                Pose();
                onShown.Invoke();
                return;
            }
            Pose();
            break;
        case State::Hiding:
            // A hide that turns round a show at progress 0.4 with hideDuration 0.25 takes 0.1
            // seconds, not the full time.
            _progress = std::max(0.0f, _progress - dt / std::max(hideDuration, 1e-4f));
            if (_progress <= 0.0f) {
                _state = State::Hidden;
                Pose();
                onHidden.Invoke();
                return;
            }
            Pose();
            break;
        case State::Shown:
            if (autoHideAfter > 0.0f) {
                // Counts only fully shown time; the show animation is not included.
                _shownFor += dt;
                if (_shownFor >= autoHideAfter) Hide();
            }
            break;
        case State::Hidden:
            break;
    }
}

}  // namespace engine
