#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Stand-in for a lens flare: the sprite or image on the same object glows by its brightness, which
// drives its alpha (clamped to 1) and its size (half size at 0, full at 1, growing beyond).
class LensFlare : public Component {
  public:
    float brightness = 1.0f;

    void LateUpdate() override;

  protected:
    void Awake() override;

  private:
    Vector3 _restScale{1.0f, 1.0f, 1.0f};
    float _restAlpha = 1.0f;
    float _applied = -1.0f;
};

}  // namespace engine
