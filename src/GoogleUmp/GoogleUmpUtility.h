#pragma once

#include "engine/core/Component.h"

// Asks the user-consent SDK for the player's consent once per run; the outcome is only logged.
class GoogleUmpUtility : public engine::Component {
  protected:
    void Start() override;
};
