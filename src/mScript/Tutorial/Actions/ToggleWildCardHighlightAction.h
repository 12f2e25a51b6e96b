#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Pointer marker and spotlight on the wild-card button.
class ToggleWildCardHighlightAction : public TutorialAction {
  public:
    bool toggle = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
