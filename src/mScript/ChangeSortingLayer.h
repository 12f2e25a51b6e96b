#pragma once

#include <string>

#include "engine/core/Component.h"

// Moves the renderer on this object to another sorting layer.
class ChangeSortingLayer : public engine::Component {
  public:
    std::string NewSortingLayer;

  protected:
    void Start() override;
};
