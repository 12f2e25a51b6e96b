#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Whether the card case takes a card.
class ToggleCardCaseCanUseAction : public TutorialAction {
  public:
    bool toggle = false;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
