#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// A cloud drifting right over the map; past `end` it starts again at `start`.
class CloudAnimation : public engine::Component {
  public:
    float start = 0.0f;
    float end = 0.0f;
    float speed = 0.0f;
    engine::Ref<engine::RectTransform> rt;

  protected:
    void Awake() override;
    void Update() override;
};
