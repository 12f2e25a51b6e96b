#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// True takes the invisible input blocker away, false puts it up.
class ToggleUserControlAction : public TutorialAction {
  public:
    bool OnOff = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
