#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Spotlight on the card case; a card resting in it is drawn above the mask.
class ToggleCardCaseHighlightAction : public TutorialAction {
  public:
    bool toggle = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
