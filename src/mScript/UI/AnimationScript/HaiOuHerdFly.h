#pragma once

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "mScript/UI/AnimationScript/HaiOuRoute.h"

// A flock of gulls crossing the sea along a random route, again and again.
class HaiOuHerdFly : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Animation>> HaiOus;
    std::vector<HaiOuRoute> HaiouRoute;
    engine::Ref<engine::Transform> HaiOusTransfrom;
    int HaiOuNum = 0;
    int RouteNum = 0;

    // One flight; the next starts when it ends. A flock without gulls or routes stays home.
    void HaiOuStartFly();
    // Gulls flying in the current flight.
    int FlyingCount() const;

  protected:
    void Start() override;
};
