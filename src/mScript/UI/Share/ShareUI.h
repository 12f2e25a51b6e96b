#pragma once

#include "engine/core/Component.h"

// The sharing window with its coin rewards. For now: no share reward is ever available.
class ShareUI : public engine::Component {
  public:
    // A share would pay coins now.
    static bool CanShareReward() { return false; }
    // Seconds until a share pays again; negative when none will today.
    static float CanShareRewardTime() { return -1.0f; }
};
