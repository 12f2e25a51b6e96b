#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Shows or hides the top-right booster panel.
class ToggleTopRight : public TutorialAction {
  public:
    bool Toggle = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
