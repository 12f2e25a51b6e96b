/*
 * Follows the left button from a press on the view through its moves to the release, driving the
 * gesture state on the way. Feed handles each pointer change and adds up the movement; Tick turns
 * that sum into a smoothed velocity and starts a new one. Both work only while _tracking is set,
 * which a press on the view does and a release undoes.
 */
#include "engine/input/PanGestureRecognizer.h"

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"

namespace engine {

void PanGestureRecognizer::ResetGesture() {
    GestureRecognizer::ResetGesture();
    _tracking = false;
    _frameMove = Vector2::zero();
}

void PanGestureRecognizer::Feed(const PointerChange& c) {
    switch (c.kind) {
        case PointerChange::Kind::Down:
            if (c.button != 0 || !OnView(c.position)) return;
            // Clears what an earlier drag left before the new start point is stored.
            ResetGesture();
            _tracking = true;
            _start = _last = _focus = c.position;
            break;
        case PointerChange::Kind::Move: {
            if (!_tracking) return;
            _frameMove += c.position - _last;
            _last = _focus = c.position;
            _distance = c.position - _start;
            if (_state == GestureState::Possible) {
                if (_distance.magnitude() > threshold) {
                    EventSystem::CancelClick();
                    SetState(GestureState::Began);
                    // The move that crossed the threshold is already the first update.
                    SetState(GestureState::Executing);
                }
            } else if (_state == GestureState::Executing) {
                Fire();
            }
            break;
        }
        case PointerChange::Kind::Up:
            if (!_tracking || c.button != 0) return;
            // From here Tick returns early, so it leaves _velocity at its last smoothed value.
            _tracking = false;
            if (_state == GestureState::Executing || _state == GestureState::Began) {
                _focus = c.position;
                SetState(GestureState::Ended);
            }
            // Also covers a press that never passed the threshold: it goes back to Possible
            // without Ended.
            _state = GestureState::Possible;
            break;
        case PointerChange::Kind::Scroll:
            break;
    }
}

void PanGestureRecognizer::Tick() {
    if (!_tracking) return;
    float dt = Time::unscaledDeltaTime();
    // A zero time step would divide by zero below, so a 60 Hz frame is assumed.
    if (dt <= 0) dt = 1.0f / 60.0f;
    Vector2 now = _frameMove / dt;
    // Smoothed over a few frames so one uneven frame does not make the fling.
    _velocity = _velocity * 0.4f + now * 0.6f;
    _frameMove = Vector2::zero();
}

}  // namespace engine
