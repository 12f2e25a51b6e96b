/*
 * Fixes the shared layout group's constructor argument to true and reports its own type; the
 * layout work is inherited.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}

  protected:
    const std::type_info* quietClass() const override { return &typeid(VerticalLayoutGroup); }
};

}  // namespace engine
