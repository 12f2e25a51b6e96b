#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

// Puts a horizontal list at its start position once it is up.
class ChangeScrollRect : public engine::Component {
  public:
    engine::Ref<engine::ScrollRect> scrollRect;
    float horizontalPosition = 0.0f;

  protected:
    void Start() override;
};
