#pragma once

#include "engine/core/Component.h"

// Keeps its object across scene changes.
class DontDestroy : public engine::Component {
  protected:
    void Awake() override;
};
