#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// A numbered bouncing arrow at table card `id`.
class ToggleCardCardArrows : public TutorialAction {
  public:
    bool toggle = false;
    int id = 0;
    float distance = 0.0f;
    float angle = 0.0f;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
