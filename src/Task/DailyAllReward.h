#pragma once

#include "engine/core/Component.h"

// The new-user period's gathered rewards, hosted by the reward popup; its content comes with the
// new-user tasks.
class DailyAllReward : public engine::Component {
  public:
    // Fills the panel before it shows.
    void Init() {}
};
