/*
 * Counts frames and draws the count as a label. Update closes a counting window, and LateUpdate
 * draws the last result, so the label shows 0 until the first window ends.
 */
#include "mScript/FpsReporter.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/template/TemplateFields.h"

namespace {

// The label's look; where it goes follows the window.
VI_TEMPLATE_COMPONENT(FpsReporter,
                      f.Field(
                          "fontSize", [](FpsReporter& r) -> auto& { return r.fpsTxtStyle.fontSize; });
                      f.Field(
                          "color", [](FpsReporter& r) -> auto& { return r.fpsTxtStyle.color; }));

}  // namespace

void FpsReporter::Start() {
    previous = engine::Time::time();
}

void FpsReporter::Update() {
    frameCount += 1.0f;
    const float now = engine::Time::time();
    // The window ends on the first frame at least one second after previous, and the next one
    // starts from that frame's time.
    if (now - previous >= 1.0f) {
        fps = frameCount;
        previous = now;
        frameCount = 0.0f;
    }
}

std::string FpsReporter::LabelText() const {
    return fmt::format("fps: {} Vsync count {}", fps, engine::QualitySettings::vSyncCount());
}

void FpsReporter::OnGUI() {
    engine::Gui::Label(fpsPosition, LabelText(), fpsTxtStyle);
}
