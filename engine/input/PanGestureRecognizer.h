#pragma once

#include "engine/input/GestureRecognizer.h"

namespace engine {

// A drag with one pointer. It begins once the pointer has moved past the threshold, which also
// cancels the click of that press.
class PanGestureRecognizer : public GestureRecognizer {
  public:
    void Feed(const PointerChange& change) override;
    void Tick() override;
    void ResetGesture() override;

  private:
    bool _tracking = false;
    Vector2 _start, _last, _frameMove;
    double _lastTime = 0;
};

}  // namespace engine
