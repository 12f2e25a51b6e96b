#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Spotlight on the combo bar.
class ToggleComboBarHighlightAction : public TutorialAction {
  public:
    bool OnOff = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
