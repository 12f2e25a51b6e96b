#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Shows or hides the full-screen tap button.
class ShowScreenButtonAction : public TutorialAction {
  public:
    bool toggle = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
