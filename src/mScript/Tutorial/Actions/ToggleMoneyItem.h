#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Shows or hides both coin-priced buttons.
class ToggleMoneyItem : public TutorialAction {
  public:
    bool Toggle = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
