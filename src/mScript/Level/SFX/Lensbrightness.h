#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LensFlare;
}

// The sunshine booster's flare pulse.
class Lensbrightness : public engine::Component {
  public:
    float EffectTime = 0.5f;
    float TargetBrightNsss = 3.0f;

    // The flare on, its brightness to the target and back, the flare off.
    void Shine();

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::LensFlare> _flare;
};
