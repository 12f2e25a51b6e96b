/*
 * Moves and fades the player's figure on the map and passes presses on to OnClick listeners.
 * DoJump stops the animation, runs the hop, then restarts the animation and calls back.
 */
#include "mScript/GamePlay/Character/MainCharacter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "mScript/Level/SceneTransitor.h"

void MainCharacter::Start() {
    _sceneTransitorRef = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
    if (!ani) ani = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
}

void MainCharacter::DoJump(engine::Vector3 position, std::function<void()> callback) {
    // Looked up again here because a jump may be asked for before Start has run.
    if (!ani) ani = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
    if (ani) ani->Stop();
    const engine::Vector3 target = position + engine::Vector3(0.0f, kStandHeight, 0.0f);
    auto jump = engine::Tween::Jump(transform(), target, JumpHeight, 1, JumpTime);
    if (transform()->childCount() > 0) {
        // The stopped animation may leave the child at some height, so its local y is brought to 0
        // during the hop, over the same JumpTime.
        engine::Transform* figure = transform()->GetChild(0);
        auto seq = engine::Sequence::Create();
        seq.Append(jump).Join(engine::Tween::LocalMoveY(figure, 0.0f, JumpTime));
        // The animation restarts before the callback, so a callback that begins another jump can
        // stop it again. ani is tested anew, as it may have gone during the hop.
        seq.OnComplete(this, [this, callback] {
            if (ani) ani->Play();
            if (callback) callback();
        });
        return;
    }
    jump.OnComplete(this, [this, callback] {
        if (ani) ani->Play();
        if (callback) callback();
    });
}

void MainCharacter::Fade(float value, float time) {
    for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // A newer fade replaces one still running.
        engine::Tween::Kill(r);
        // With no time to run, the opacity is set at once and the colour's other channels are
        // kept.
        if (time <= 0.0f) {
            engine::Color c = r->color();
            c.a = value;
            r->SetColor(c);
            continue;
        }
        engine::UITween::Fade(r, value, time).SetEase(engine::Ease::InOutQuart);
    }
}

void MainCharacter::OnPointerDown() {
    if (OnClick.HasListeners()) OnClick.Invoke();
}

void MainCharacter::OnPointerDown(engine::PointerEventData&) {
    OnPointerDown();
}

VI_TEMPLATE_COMPONENT(MainCharacter, f.Field("JumpHeight", &MainCharacter::JumpHeight);
                      f.Field("JumpTime", &MainCharacter::JumpTime);
                      f.Field("OnClick", &MainCharacter::OnClick);
                      f.Ref("Portrait", &MainCharacter::Portrait); f.Ref("Hat", &MainCharacter::Hat);
                      f.Ref("ani", &MainCharacter::ani);
                      f.Method("OnPointerDown", [](MainCharacter& c) { c.OnPointerDown(); }););
