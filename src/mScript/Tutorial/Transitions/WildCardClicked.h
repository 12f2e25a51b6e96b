#pragma once

#include "mScript/Tutorial/Transitions/EventTransition.h"

// True once the wild-card button was tapped.
class WildCardClicked : public EventTransition {
  protected:
    engine::Event<>* Source() const override;
};
