#pragma once

#include <functional>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// A tier's mark on the combo bar; it pops in when the tier is reached.
class ComboMarker : public engine::Component {
  public:
    engine::Ref<engine::Image> MarkImage;
    engine::Ref<engine::ParticleSystem> Flare;
    float ShowTime = 0.5f;

    void Show(std::function<void()> afterAnimation, bool lastMarker);

  private:
    engine::Vector3 _restScale{0.0f, 0.0f, 0.0f};
};
