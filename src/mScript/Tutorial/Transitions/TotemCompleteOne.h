#pragma once

#include "mScript/Tutorial/Transitions/EventTransition.h"

// True once a shot card has reached a totem slot.
class TotemCompleteOne : public EventTransition {
  protected:
    engine::Event<>* Source() const override;
};
