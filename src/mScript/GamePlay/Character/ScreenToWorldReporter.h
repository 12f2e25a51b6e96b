#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

// Layout aid: logs where its rectangle stands in the world, every frame.
class ScreenToWorldReporter : public engine::Component {
  public:
    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::RectTransform> _rect;

  protected:
    void Start() override;
    void Update() override;
};
