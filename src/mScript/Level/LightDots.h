#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The path dots of one gap between two level buttons.
struct LightDots {
    std::vector<engine::Ref<engine::Image>> images;
};
