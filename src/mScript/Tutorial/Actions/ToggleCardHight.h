#pragma once

#include "engine/core/Math.h"
#include "mScript/Tutorial/TutorialAction.h"

// A numbered spotlight hole over table card `id`.
class ToggleCardHight : public TutorialAction {
  public:
    bool toggle = false;
    int id = 0;
    engine::Vector2 size = {};

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
