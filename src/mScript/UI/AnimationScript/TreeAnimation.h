#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/EventHandlers.h"
#include "engine/tween/Tween.h"

// A tree whose parts sway on their own and which bounces when tapped.
class TreeAnimation : public engine::Component, public engine::IPointerDownHandler {
  public:
    // A tree has at most this many parts.
    static constexpr int kMaxParts = 7;

    std::vector<engine::Ref<engine::Transform>> TreeImages;
    // One entry per part; a part without its entries does not sway.
    std::vector<float> RotationAngle;
    std::vector<float> RotationDuratrion;
    // The parts' resting z rotations, recorded on the first frame (one per part).
    std::vector<float> StartAngle;
    bool ResetAngle = false;
    engine::Tween clickAni;

    void StartRotate();
    void OnPointerDown(engine::PointerEventData& data) override;

  protected:
    void Start() override;
    void Update() override;
};
