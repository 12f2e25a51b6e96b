#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in equal cells, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    int columns(int childCount) const;
    Vector2 PreferredSize() override;
    void Arrange() override;

  protected:
    const std::type_info* quietClass() const override { return &typeid(GridLayoutGroup); }
};

}  // namespace engine
