#pragma once

#include "engine/input/GestureRecognizer.h"

namespace engine {

// A pinch. On the desktop the mouse wheel pinches about the pointer: each notch scales by 1.1;
// the pinch ends when the wheel has been still for a moment.
class ScaleGestureRecognizer : public GestureRecognizer {
  public:
    ScaleGestureRecognizer() { threshold = 0; }
    // Scale change of the latest update (1: none).
    float scaleMultiplier() const { return _scale; }
    void Feed(const PointerChange& change) override;
    void Tick() override;

    static constexpr float kStepPerNotch = 1.1f;
    static constexpr float kEndAfterSeconds = 0.2f;

  private:
    float _scale = 1.0f;
    double _lastWheel = 0;
};

}  // namespace engine
