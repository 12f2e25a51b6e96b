/*
 * Shows one strike of the lightning: it shakes the camera, moves the chosen bolt to the target and
 * fades it out. The bolts are objects in Lightnings that are switched on and off again, so nothing
 * is created per strike.
 */
#include "mScript/Level/ChainLightningSkill.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"

void ChainLightningSkill::Awake() {
    // A camera set in the template is kept; the main camera is only the fallback.
    if (!MainCamera)
        if (engine::Camera* camera = engine::Camera::main())
            MainCamera = engine::Ref<engine::Transform>(camera->transform());
}

void ChainLightningSkill::Strike(engine::Vector3 pos, int index) {
    if (engine::Transform* camera = MainCamera.get()) {
        // A shake still running is finished first, so the new one starts from the camera's resting
        // position and the offsets do not add up.
        engine::Tween::Complete(camera);
        engine::Tween::ShakePosition(camera, CameraShakeTime, ShakeStrength, Vibration, Randomness, true)
            .SetId(camera)
            .SetTarget(camera);
    }
    // A bad index gives a shake without a bolt, since the shake has already started.
    if (index < 0 || index >= static_cast<int>(Lightnings.size())) return;
    engine::GameObject* bolt = Lightnings[static_cast<std::size_t>(index)].get();
    if (bolt == nullptr) return;
    // The bolt keeps its own z, and so its depth in the scene.
    bolt->transform()->SetPosition({pos.x, pos.y, bolt->transform()->position().z});
    bolt->SetActive(true);
    // The bolt flashes and fades; it is shown again by the next lightning.
    if (auto* sprite = bolt->GetComponent<engine::SpriteRenderer>()) {
        // The last fade left the alpha at 0, so it has to be reset here. The bolt then holds for
        // 0.15 s, fades for 0.45 s and is switched off after 0.6 s.
        sprite->SetColor(engine::Color::white());
        engine::Ref<engine::GameObject> ref(bolt);
        engine::UITween::Fade(sprite, 0.0f, 0.45f).SetDelay(0.15f).SetTarget(bolt).OnComplete(bolt, [ref] {
            if (ref) ref->SetActive(false);
        });
    }
}

VI_TEMPLATE_COMPONENT(ChainLightningSkill, f.Field("HitTimes", &ChainLightningSkill::HitTimes);
                      f.Field("Interval", &ChainLightningSkill::Interval);
                      f.Field("Lightnings", &ChainLightningSkill::Lightnings);
                      f.Ref("MainCamera", &ChainLightningSkill::MainCamera);
                      f.Field("CameraShakeTime", &ChainLightningSkill::CameraShakeTime);
                      f.Field("ShakeStrength", &ChainLightningSkill::ShakeStrength);
                      f.Field("Vibration", &ChainLightningSkill::Vibration);
                      f.Field("Randomness", &ChainLightningSkill::Randomness););
