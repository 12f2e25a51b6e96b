/*
 * Fixes the shared row-or-column layout to a row by passing false for its vertical flag.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}

  protected:
    const std::type_info* quietClass() const override { return &typeid(HorizontalLayoutGroup); }
};

}  // namespace engine
