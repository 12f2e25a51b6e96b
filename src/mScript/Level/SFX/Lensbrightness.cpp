/*
 * Plays a one-off flare pulse on the lens flare found next to this component. Awake stores the
 * flare, and Shine switches it on, tweens its brightness out and back, then deactivates its
 * object.
 */
#include "mScript/Level/SFX/Lensbrightness.h"

#include "engine/core/GameObject.h"
#include "engine/render/LensFlare.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"

void Lensbrightness::Awake() {
    _flare = engine::Ref<engine::LensFlare>(GetComponent<engine::LensFlare>());
}

void Lensbrightness::Shine() {
    // Without a flare on the object the call does nothing.
    if (!_flare) return;
    engine::LensFlare* flare = _flare.get();
    flare->SetEnabled(true);
    flare->gameObject()->SetActive(true);
    engine::Ref<engine::LensFlare> keep = _flare;
    // Starts from the brightness the flare has at that moment. With the defaults it climbs to 3
    // and returns, 0.5 seconds each way, so the object goes inactive after about one second. The
    // callbacks test their reference because the flare may be destroyed during the pulse.
    engine::Tween::To<float>([keep] { return keep ? keep->brightness : 0.0f; },
                             [keep](float v) {
                                 if (keep) keep->brightness = v;
                             },
                             TargetBrightNsss, EffectTime)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetTarget(flare)
        .OnComplete(this, [keep] {
            if (keep) keep->gameObject()->SetActive(false);
        });
}

VI_TEMPLATE_COMPONENT(Lensbrightness, f.Field("EffectTime", &Lensbrightness::EffectTime);
                      f.Field("TargetBrightNsss", &Lensbrightness::TargetBrightNsss));
