/*
 * Dissolves a reed layer and makes it whole again. PlayDissolve drives the ColorEffect's dissolve
 * value to 1 and then deactivates the object; OnEnable takes that effect away when the layer is
 * switched on again, so the next showing starts undissolved.
 */
#include "mScript/GamePlay/Effects/ReedLayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/ColorEffect.h"

void ReedLayer::OnEnable() {
    if (auto* fx = GetComponent<engine::ColorEffect>()) engine::GameObject::Destroy(fx);
    engine::Vector3 at = transform()->localPosition();
    at.y = 0.0f;
    transform()->SetLocalPosition(at);
    if (auto* sr = spriteRenderer.get()) {
        engine::Color c = sr->color();
        c.a = 1.0f;
        sr->SetColor(c);
    }
}

// The dissolve material's "_Desintegration_Value_1" is stood in for by the tint's dissolve.
void ReedLayer::PlayDissolve() {
    auto* fx = GetComponent<engine::ColorEffect>();
    if (fx == nullptr) fx = gameObject()->AddComponent<engine::ColorEffect>();
    engine::Ref<engine::ColorEffect> material(fx);
    // A dissolve still running is stopped, so that two tweens do not write the same value.
    _dissolve.Kill();
    // The Ref covers an effect destroyed in mid-tween; with it gone the getter reports the end
    // value.
    _dissolve = engine::Tween::To<float>([material] { return material ? material->dissolve.get() : 1.0f; },
                                         [material](float v) {
                                             if (material) material->dissolve = v;
                                         },
                                         1.0f, dissolveTime)
                    .SetTarget(fx)
                    .OnComplete(this, [this] { gameObject()->SetActive(false); });
}
