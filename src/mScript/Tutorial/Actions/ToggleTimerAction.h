#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Whether the level timer counts.
class ToggleTimerAction : public TutorialAction {
  public:
    bool OnOff = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
