/*
 * Builds one paused punch tween in Awake and restarts it on each press, so quick taps begin the
 * bounce anew instead of stacking.
 */
#include "mScript/UI/AnimationScript/FlowerClick.h"

#include "engine/core/Transform.h"
#include "engine/template/TemplateFields.h"

void FlowerClick::Awake() {
    clickAni = engine::Tween::PunchScale(transform(), {-0.1f, 0.1f, 0.0f}, 0.5f, 10, 1.0f)
                   .SetAutoKill(false)
                   .Pause();
}

void FlowerClick::OnPointerDown(engine::PointerEventData&) {
    if (particle) particle->Play();
    clickAni.Restart();
}

VI_TEMPLATE_COMPONENT(FlowerClick, f.Ref("particle", &FlowerClick::particle););
