#pragma once

#include "engine/core/Component.h"

namespace engine {

// Overrides what a layout group takes as a child's size; negative values are unset.
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;

  protected:
    const std::type_info* quietClass() const override { return &typeid(LayoutElement); }
};

}  // namespace engine
