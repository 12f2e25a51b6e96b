#pragma once

#include <cstdint>

#include "mScript/Tutorial/TutorialTransition.h"

// True once the first booster button was tapped.
class TutorialItemClick : public TutorialTransition {
  public:
    void Init(LevelManager* levelManager) override;
    bool Check() override;
    void Reset() override;
    void ItemClicked() { _clicked = true; }

  private:
    bool _clicked = false;
    std::uint64_t _listener = 0;
    void Unsubscribe();
};
