/*
 * Drives a brightness pulse over the whole picture. Awake finds or adds the colour effect and
 * builds one reusable tween, Shine restarts it, and LateUpdate copies the animated values into the
 * effect. Shine does not enable the component, and the values are copied just while it is enabled;
 * when the pulse completes, the component disables itself and OnDisable switches the effect off.
 */
#include "mScript/Level/SFX/BrightnessAdjust.h"

#include "engine/core/GameObject.h"
#include "engine/render/ColorEffect.h"
#include "engine/template/TemplateFields.h"

void BrightnessAdjust::Awake() {
    // Without a shader name no effect is looked up, and the other methods skip their work on it.
    if (!briSatConShader.empty()) {
        engine::ColorEffect* material = GetComponent<engine::ColorEffect>();
        if (!material) material = gameObject()->AddComponent<engine::ColorEffect>();
        briSatConMaterial = engine::Ref<engine::ColorEffect>(material);
    }
    engine::Ref<BrightnessAdjust> self(this);
    // Two yoyo loops go out and back: with the defaults, brightness runs 1 to 2 to 1, 0.6 seconds
    // each way. Auto-kill is off so that Shine can restart the same tween after it has completed.
    _shineTween = engine::Tween::To<float>([self] { return self ? self->brightness : 1.0f; },
                                           [self](float v) {
                                               if (self) self->brightness = v;
                                           },
                                           TargetBrightNess, EffectTime)
                      .SetLoops(2, engine::LoopType::Yoyo)
                      .SetAutoKill(false)
                      .SetTarget(this)
                      .OnComplete(this, [this] { SetEnabled(false); });
}

void BrightnessAdjust::Shine() {
    _shineTween.Restart();
}

void BrightnessAdjust::OnEnable() {
    if (briSatConMaterial) briSatConMaterial->SetWholePicture(true);
}

void BrightnessAdjust::OnDisable() {
    // Off: the picture is drawn unchanged.
    if (briSatConMaterial) briSatConMaterial->SetWholePicture(false);
}

// Each frame while on, the effect's values follow the pulse.
void BrightnessAdjust::LateUpdate() {
    if (!briSatConMaterial) return;
    // The field is 1 for an unchanged picture but the effect counts from 0, so 1 becomes 0 and the
    // peak of 2 becomes 1.
    briSatConMaterial->brightness = brightness - 1.0f;
    briSatConMaterial->saturation = saturation;
    briSatConMaterial->contrast = contrast;
}

void BrightnessAdjust::OnDestroy() {
    // A tween without auto-kill outlasts its completion, so it has to be ended here.
    _shineTween.Kill();
}

VI_TEMPLATE_COMPONENT(BrightnessAdjust, f.Field("briSatConShader", &BrightnessAdjust::briSatConShader);
                      f.Field("EffectTime", &BrightnessAdjust::EffectTime);
                      f.Field("TargetBrightNess", &BrightnessAdjust::TargetBrightNess));
