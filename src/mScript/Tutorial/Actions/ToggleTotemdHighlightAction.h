#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Pointer on the first totem slot, double spotlight on the totem row and the waste.
class ToggleTotemdHighlightAction : public TutorialAction {
  public:
    bool toggle = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
