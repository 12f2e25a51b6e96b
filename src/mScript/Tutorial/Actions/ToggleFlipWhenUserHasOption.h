#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// On: the stock may be drawn only while no table card is playable.
class ToggleFlipWhenUserHasOption : public TutorialAction {
  public:
    bool Toggle = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
