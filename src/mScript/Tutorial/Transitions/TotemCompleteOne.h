#pragma once

#include <cstdint>

#include "mScript/Tutorial/TutorialTransition.h"

// True once a shot card has reached a totem slot.
class TotemCompleteOne : public TutorialTransition {
  public:
    void Init(LevelManager* levelManager) override;
    bool Check() override;
    void Reset() override;
    void Click() { _clicked = true; }

  private:
    bool _clicked = false;
    std::uint64_t _listener = 0;
    void Unsubscribe();
};
