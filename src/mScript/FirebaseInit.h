#pragma once

#include "engine/core/Component.h"

// Starts the app-services SDK and logs the outcome; nothing depends on it.
class FirebaseInit : public engine::Component {
  protected:
    void Awake() override;
};
