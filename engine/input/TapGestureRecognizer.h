#pragma once

#include "engine/input/GestureRecognizer.h"

namespace engine {

// Taps in quick succession at about the same place; ends (state Ended) at the required count.
class TapGestureRecognizer : public GestureRecognizer {
  public:
    TapGestureRecognizer() { threshold = 20.0f; }
    int numberOfTapsRequired = 1;
    // Longest press that is still a tap, and longest pause between taps.
    float maxTapSeconds = 0.5f;
    float maxGapSeconds = 0.35f;

    void Feed(const PointerChange& change) override;

  private:
    bool _down = false;
    Vector2 _downAt, _lastTapAt;
    double _downTime = 0, _lastTapTime = -100;
    int _count = 0;
};

}  // namespace engine
