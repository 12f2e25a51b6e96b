/*
 * Converts points between the layout frame and the table frame by a linear mapping with a flipped
 * y axis. Awake loads both frames from the tuning file, and the two conversions then share one
 * helper with the frames swapped. The frame sizes must stay non-zero, because the helper divides
 * by them.
 */
#include "mScript/Level/PositionTranslator.h"

#include <fmt/format.h>

#include "engine/template/TemplateFields.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

using engine::Json;

namespace {

// Takes the point as a fraction of the source frame and applies it to the target. With the default
// frames, layout (514, 380) is halfway on both axes and gives table (0, -0.3825), while layout (0,
// 0) gives (-6.07, 4.105). The flip undoes itself, so the same formula serves both directions.
engine::Vector2 Map(float px, float py, float fromX, float fromY, float fromW, float fromH, float toX,
                    float toY, float toW, float toH) {
    // The y axis flips between the two frames.
    return {(px - fromX) / fromW * toW + toX, toY + toH * (1.0f - (py - fromY) / fromH)};
}

std::string Point(engine::Vector2 p) {
    return fmt::format("X: {} Y: {}", p.x, p.y);
}

}  // namespace

// Works all or nothing: a file that cannot be read or parsed, or that has a zero size, returns
// false before any field changes. A missing key falls back to the current value, so a file may
// tune just part of a frame.
bool PositionTranslator::LoadFrames(const std::string& path) {
    std::string text;
    nlohmann::json j;
    if (!engine::Files::ReadAllText(path, text) || !Json::TryParse(text, j) || !j.is_object()) return false;
    const nlohmann::json layout = j.value("layoutFrame", nlohmann::json::object());
    const nlohmann::json table = j.value("tableFrame", nlohmann::json::object());
    const float lw = Json::Get<float>(layout, "width", layoutWidth);
    const float lh = Json::Get<float>(layout, "height", layoutHeight);
    const float tw = Json::Get<float>(table, "width", tableWidth);
    const float th = Json::Get<float>(table, "height", tableHeight);
    // Checked on the local copies, before the first field is written.
    if (lw == 0.0f || lh == 0.0f || tw == 0.0f || th == 0.0f) return false;  // would divide by zero
    layoutOriginX = Json::Get<float>(layout, "x", layoutOriginX);
    layoutOriginY = Json::Get<float>(layout, "y", layoutOriginY);
    layoutWidth = lw;
    layoutHeight = lh;
    tableOriginX = Json::Get<float>(table, "x", tableOriginX);
    tableOriginY = Json::Get<float>(table, "y", tableOriginY);
    tableWidth = tw;
    tableHeight = th;
    return true;
}

void PositionTranslator::Awake() {
    // The result is ignored: after a failed read the component goes on with the frames it already
    // has.
    LoadFrames();
}

bool PositionTranslator::LoadFrames() {
    return LoadFrames(engine::Files::Combine(engine::Paths::assetsPath(), "levels/PositionTranslator.json"));
}

engine::Vector2 PositionTranslator::LayoutToTable(float layoutX, float layoutY) const {
    return Map(layoutX, layoutY, layoutOriginX, layoutOriginY, layoutWidth, layoutHeight, tableOriginX,
               tableOriginY, tableWidth, tableHeight);
}

engine::Vector2 PositionTranslator::TableToLayout(float tableX, float tableY) const {
    return Map(tableX, tableY, tableOriginX, tableOriginY, tableWidth, tableHeight, layoutOriginX,
               layoutOriginY, layoutWidth, layoutHeight);
}

void PositionTranslator::TestLayoutToTable() {
    engine::Log::Info(Point(LayoutToTable(x, y)));
}

void PositionTranslator::TestTableToLayout() {
    engine::Log::Info(Point(TableToLayout(x, y)));
}

// Its frames come from the tuning file when it wakes.
VI_TEMPLATE_COMPONENT(PositionTranslator);
