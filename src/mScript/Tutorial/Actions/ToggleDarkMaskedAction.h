#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Shows or hides the dark mask alone.
class ToggleDarkMaskedAction : public TutorialAction {
  public:
    bool toggle = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
