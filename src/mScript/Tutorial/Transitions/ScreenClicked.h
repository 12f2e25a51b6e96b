#pragma once

#include "mScript/Tutorial/Transitions/EventTransition.h"

// True once the full-screen tap button was tapped.
class ScreenClicked : public EventTransition {
  public:
    void ScreenClick() { Click(); }

  protected:
    engine::Event<>* Source() const override;
};
