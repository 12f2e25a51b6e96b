#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Shows or hides the Skip button.
class ShowSkipAction : public TutorialAction {
  public:
    bool toggle = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
