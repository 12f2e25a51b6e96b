#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// Adds to the owned count of the first booster button's item.
class AddTutorialItemAction : public TutorialAction {
  public:
    int amount = 0;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
