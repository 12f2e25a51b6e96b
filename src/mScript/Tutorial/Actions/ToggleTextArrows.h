/*
 * Declares a script step whose single flag, filled by Read, is applied in Execute.
 */
#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// The banner's arrows.
class ToggleTextArrows : public TutorialAction {
  public:
    bool toggle = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
