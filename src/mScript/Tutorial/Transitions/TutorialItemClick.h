#pragma once

#include "mScript/Tutorial/Transitions/EventTransition.h"

// True once the first booster button was tapped.
class TutorialItemClick : public EventTransition {
  public:
    void ItemClicked() { Click(); }

  protected:
    engine::Event<>* Source() const override;
};
