#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// A tap hole over one table card; one hole plays its card once.
class ToggleCardCardClick : public TutorialAction {
  public:
    bool toggle = false;
    int id = 0;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;

    // Set once the hole has played its card; run-time only.
    bool isClick = false;

    void OnTap();
};
