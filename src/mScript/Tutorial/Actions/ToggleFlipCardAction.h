#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Whether a stock card may be drawn.
class ToggleFlipCardAction : public TutorialAction {
  public:
    bool OnOff = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
