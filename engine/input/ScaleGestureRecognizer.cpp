/*
 * Turns wheel scrolls into a pinch: the first must be over the view, later ones count wherever the
 * pointer is, and Tick ends it after a pause.
 */
#include "engine/input/ScaleGestureRecognizer.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void ScaleGestureRecognizer::Feed(const PointerChange& c) {
    if (c.kind != PointerChange::Kind::Scroll || c.scroll == 0) return;
    if (_state != GestureState::Executing && !OnView(c.position)) return;
    _focus = c.position;
    _lastWheel = Time::unscaledTimeAsDouble();
    if (_state != GestureState::Executing) {
        _scale = 1.0f;
        SetState(GestureState::Began);
        _state = GestureState::Executing;
    }
    // Relative to the previous update, not a running total: 2 notches give 1.21, -1 gives about
    // 0.91.
    _scale = std::pow(kStepPerNotch, c.scroll);
    Fire();
}

void ScaleGestureRecognizer::Tick() {
    if (_state != GestureState::Executing) return;
    if (Time::unscaledTimeAsDouble() - _lastWheel >= kEndAfterSeconds) {
        _scale = 1.0f;
        SetState(GestureState::Ended);
        _state = GestureState::Possible;
    }
}

}  // namespace engine
