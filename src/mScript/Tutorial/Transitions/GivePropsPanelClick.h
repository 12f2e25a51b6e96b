#pragma once

#include "mScript/Tutorial/TutorialTransition.h"

// True while the give-boosters panel is not shown.
class GivePropsPanelClick : public TutorialTransition {
  public:
    bool Check() override;
};
