#pragma once

#include "engine/core/Component.h"

// A flower swaying about its z axis, back and forth forever.
class FlowerAnimation : public engine::Component {
  public:
    float angle = 0.0f;
    float duratrion = 1.0f;
    bool ResetAngle = false;

    void StartRotate();

  protected:
    void Start() override { StartRotate(); }
    void Update() override;
};
