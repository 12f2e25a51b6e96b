#pragma once

#include "engine/core/Math.h"
#include "mScript/Tutorial/TutorialAction.h"

// The spotlight hole -1 over the waste's top card.
class ToggleHandCardHight : public TutorialAction {
  public:
    bool toggle = false;
    engine::Vector2 size = {};

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
