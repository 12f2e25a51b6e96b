#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// The chain lightning's look: one lightning effect per strike and a camera shake.
class ChainLightningSkill : public engine::Component {
  public:
    int HitTimes = 5;
    float Interval = 0.5f;
    std::vector<engine::Ref<engine::GameObject>> Lightnings;
    engine::Ref<engine::Transform> MainCamera;
    float CameraShakeTime = 0.3f;
    float ShakeStrength = 1.0f;
    int Vibration = 10;
    float Randomness = 30.0f;

    void Strike(engine::Vector3 pos, int index);

  protected:
    void Awake() override;
};
