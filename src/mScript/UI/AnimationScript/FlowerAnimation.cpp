/*
 * Runs an endless yoyo rotation from Start, and again whenever ResetAngle is set or StartRotate is
 * called.
 */
#include "mScript/UI/AnimationScript/FlowerAnimation.h"

#include "engine/core/Transform.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"

void FlowerAnimation::StartRotate() {
    // Without this a second call would leave two endless rotations driving one transform.
    engine::Tween::Kill(transform());
    engine::Tween::LocalRotate(transform(), {0.0f, 0.0f, angle}, duratrion)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear);
}

void FlowerAnimation::Update() {
    if (!ResetAngle) return;
    // Clearing the flag makes it one-shot; otherwise the sway would restart every frame.
    ResetAngle = false;
    StartRotate();
}

VI_TEMPLATE_COMPONENT(FlowerAnimation, f.Field("angle", &FlowerAnimation::angle);
                      f.Field("duratrion", &FlowerAnimation::duratrion);
                      f.Field("ResetAngle", &FlowerAnimation::ResetAngle);
                      f.Method("StartRotate", &FlowerAnimation::StartRotate););
