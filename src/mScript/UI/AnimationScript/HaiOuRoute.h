#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// One way across the sea for a flock of gulls.
struct HaiOuRoute {
    engine::Ref<engine::Transform> Start;
    engine::Ref<engine::Transform> End;
    bool NeedFlipX = false;
};
