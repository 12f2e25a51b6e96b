#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Playable-card hints on or off, in the hint manager's tutorial mode.
class ToggleCardHintAction : public TutorialAction {
  public:
    bool OnOff = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
