#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "mScript/Level/LightDots.h"

// The path dots between consecutive buttons, one group per gap.
class IslandLightDot : public engine::Component {
  public:
    std::vector<LightDots> imagesList;

    // Lights the dots of the first `index` gaps (fewer when there are fewer).
    void SetLight(int index);
};
