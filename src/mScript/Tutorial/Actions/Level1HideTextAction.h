#pragma once

#include "mScript/Tutorial/Actions/HideTextAction.h"

// Hides the banner only for players of the level-1 test group 1.
class Level1HideTextAction : public HideTextAction {
  public:
    void Execute() override;
};
