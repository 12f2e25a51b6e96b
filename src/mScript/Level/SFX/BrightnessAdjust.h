#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class ColorEffect;
}

// A brightness pulse of the whole picture, on the table's camera. The picture's shader is the
// engine's colour effect over every world sprite (brightness scales, saturation, contrast).
class BrightnessAdjust : public engine::Component {
  public:
    std::string briSatConShader = "BrightnessSaturationContrast";
    float EffectTime = 0.6f;
    float TargetBrightNess = 2.0f;
    engine::Ref<engine::ColorEffect> briSatConMaterial;
    engine::Tween _shineTween;
    float brightness = 1.0f;
    float saturation = 1.0f;
    float contrast = 1.0f;

    void Shine();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;
};
