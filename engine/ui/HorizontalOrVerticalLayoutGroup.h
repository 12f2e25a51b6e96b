#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column with spacing; optionally sized to their slot.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    Vector2 PreferredSize() override;
    void Arrange() override;

  private:
    bool _vertical;

  protected:
    const std::type_info* quietClass() const override { return &typeid(HorizontalOrVerticalLayoutGroup); }
};

}  // namespace engine
