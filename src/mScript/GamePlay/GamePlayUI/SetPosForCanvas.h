#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}
class LevelManager;

// Anchors the stock and waste row to the bottom of the screen, whatever its height.
class SetPosForCanvas : public engine::Component {
  public:
    float bottomOffest = 0.0f;
    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<LevelManager> levelManager;

  protected:
    void Start() override;

  private:
    engine::Routine Place();
};
