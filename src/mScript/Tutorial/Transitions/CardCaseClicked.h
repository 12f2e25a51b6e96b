#pragma once

#include "mScript/Tutorial/Transitions/EventTransition.h"

// True once the card case was tapped.
class CardCaseClicked : public EventTransition {
  protected:
    engine::Event<>* Source() const override;
};
