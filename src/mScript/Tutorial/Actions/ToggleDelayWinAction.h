#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// While set, a won level waits before it is recorded.
class ToggleDelayWinAction : public TutorialAction {
  public:
    bool OnOff = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
