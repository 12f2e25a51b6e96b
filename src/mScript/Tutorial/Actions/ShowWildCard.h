#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Shows the wild-card button's panel at once, without its animation.
class ShowWildCard : public TutorialAction {
  public:
    void Execute() override;
};
