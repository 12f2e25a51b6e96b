#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "mScript/Level/IslandLightDot.h"

// Authoring tool: groups the dots two per gap between the buttons into an IslandLightDot.
class SetLightPosition : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Transform>> IslandButtons;
    std::vector<engine::Ref<engine::Transform>> LightDots;
    engine::Ref<IslandLightDot> ild;

    void SetLightDot();
};
