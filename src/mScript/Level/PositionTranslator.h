#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Maps layout points onto the table and back. Both frames come from one tuning file
// ("levels/PositionTranslator.json") so the layouts and the level scene agree.
class PositionTranslator : public engine::Component {
  public:
    // Layout frame, in layout units (y grows downward).
    float layoutOriginX = 0.0f, layoutOriginY = 0.0f, layoutWidth = 1028.0f, layoutHeight = 760.0f;
    // Table frame, in table units (y grows upward).
    float tableOriginX = -6.07f, tableOriginY = -4.87f, tableWidth = 12.14f, tableHeight = 8.975f;
    // Development test point.
    float x = 0.0f, y = 0.0f;

    // Reads both frames from a tuning file; keeps the current values when it cannot be read.
    bool LoadFrames(const std::string& path);
    bool LoadFrames();

    engine::Vector2 LayoutToTable(float layoutX, float layoutY) const;
    engine::Vector2 TableToLayout(float tableX, float tableY) const;
    // Convert the test point and log "X: ... Y: ...".
    void TestLayoutToTable();
    void TestTableToLayout();

  protected:
    void Awake() override;
};
