#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Hides the tutorial banner.
class HideTextAction : public TutorialAction {
  public:
    void Execute() override;
};
