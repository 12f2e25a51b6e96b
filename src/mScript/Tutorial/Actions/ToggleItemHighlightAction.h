#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Pointer marker and spotlight on the first booster button.
class ToggleItemHighlightAction : public TutorialAction {
  public:
    bool OnOff = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
