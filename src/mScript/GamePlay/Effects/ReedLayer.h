#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "mScript/GamePlay/Effects/ICardEffect.h"

// What the two reed layers share: a picture that dissolves away.
class ReedLayer : public engine::Component, public ICardEffect {
  public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float dissolveTime = 1.0f;

    void OnClick(const std::function<void()>& Callback) override {
        if (Callback) Callback();
    }
    void OnMatch() override {}
    // Fades the picture out over dissolveTime, then hides the layer.
    void PlayDissolve();

  protected:
    // A layer shown again (a reused card) starts whole.
    void OnEnable() override;

  private:
    engine::Tween _dissolve;
};
