#pragma once

#include "engine/core/Component.h"

// The comeback reward, hosted by the reward popup; its window comes with the recurring rewards.
// Nothing is due yet.
class CompBackReward : public engine::Component {
  public:
    // Shows the window when a comeback reward is due; true when it did.
    bool Check();
};
