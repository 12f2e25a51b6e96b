/*
 * Pops a mark in by scaling it up with a bounce and starts its flare beside it. The caller's
 * callback runs when the scaling ends, or at once if there is no image.
 */
#include "mScript/GamePlay/Effects/ComboMarker.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"

void ComboMarker::Show(std::function<void()> afterAnimation, bool lastMarker) {
    if (engine::Image* mark = MarkImage.get()) {
        mark->gameObject()->SetActive(true);
        engine::Transform* t = mark->transform();
        // The template's size is the target; a marker shown again keeps it.
        if (_restScale.x <= 0.0f) _restScale = t->localScale();
        const float target = _restScale.x;
        // Shrunk after the rest size has been read; read later, the small scale would become the
        // target.
        t->SetLocalScale({0.1f, 0.1f, 0.1f});
        engine::Tween::Scale(t, target, ShowTime)
            .SetEase(engine::Ease::OutBounce)
            .OnComplete(this, [afterAnimation] {
                if (afterAnimation) afterAnimation();
            });
        if (lastMarker) {
            // The last mark also turns half a circle back to upright while it grows.
            t->SetLocalEulerAngles({0, 0, 180});
            engine::Tween::LocalRotate(t, {0, 0, 0}, ShowTime);
        }
    } else if (afterAnimation) {
        afterAnimation();
    }
    if (engine::ParticleSystem* flare = Flare.get()) {
        flare->gameObject()->SetActive(true);
        flare->Play();
    }
}

VI_TEMPLATE_COMPONENT(ComboMarker, f.Ref("MarkImage", &ComboMarker::MarkImage);
                      f.Ref("Flare", &ComboMarker::Flare); f.Field("ShowTime", &ComboMarker::ShowTime););
