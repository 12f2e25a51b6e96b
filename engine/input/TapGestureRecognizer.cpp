/*
 * Pairs each left press on the view with its release, and counts those short and still enough to
 * be taps until the required number is reached.
 */
#include "engine/input/TapGestureRecognizer.h"

#include "engine/core/Time.h"

namespace engine {

void TapGestureRecognizer::Feed(const PointerChange& c) {
    double now = Time::unscaledTimeAsDouble();
    if (c.kind == PointerChange::Kind::Down && c.button == 0) {
        _down = OnView(c.position);
        _downAt = c.position;
        _downTime = now;
        return;
    }
    if (c.kind != PointerChange::Kind::Up || c.button != 0 || !_down) return;
    _down = false;
    if ((c.position - _downAt).magnitude() > threshold || now - _downTime > maxTapSeconds) {
        _count = 0;
        return;
    }
    // With the default threshold of 20, the next tap may land up to 40 pixels from the last.
    bool continues = _count > 0 && now - _lastTapTime <= maxGapSeconds &&
                     (c.position - _lastTapAt).magnitude() <= threshold * 2;
    _count = continues ? _count + 1 : 1;
    _lastTapTime = now;
    _lastTapAt = c.position;
    if (_count >= numberOfTapsRequired) {
        // Cleared so the next tap starts a new series.
        _count = 0;
        _focus = c.position;
        SetState(GestureState::Ended);
        _state = GestureState::Possible;
    }
}

}  // namespace engine
