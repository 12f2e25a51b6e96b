/*
 * Lays children out in equal cells. Measuring and placing both derive rows from the same column
 * count, so they agree for a given child count and width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::columns(int n) const {
    if (n <= 0) return 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
            return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
        case Constraint::Flexible: {
            RectTransform* rt = rectTransform();
            float width = rt ? rt->rect().width - padding.horizontal() : cellSize.x;
            // A row has one gap fewer than cells, so one spacing is added before dividing: width
            // 320, cells 100 and gaps 10 give 330 / 110 = 3. The 0.001 keeps rounding error from
            // losing a column on an exact fit.
            int fit = static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
            return std::clamp(fit, 1, n);
        }
    }
    return 1;
}

Vector2 GridLayoutGroup::PreferredSize() {
    int n = static_cast<int>(LayoutChildren().size());
    int cols = columns(n);
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    int usedCols = std::min(cols, n);
    float w = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x + padding.horizontal();
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y + padding.vertical();
    return Vector2(w, h);
}

void GridLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    int cols = columns(n);
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        float x = padding.left + col * (cellSize.x + spacing.x);
        float y = padding.top + row * (cellSize.y + spacing.y);
        Place(children[i], x, y, cellSize.x, cellSize.y);
    }
}

}  // namespace engine
