/*
 * Counts frames in Update and turns the count into a rate once the interval has passed; the label
 * shows the last rate until then.
 */
#include "mScript/ShowFPS.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"

void ShowFPS::Start() {
    f_LastInterval = engine::Time::realtimeSinceStartup();
    i_Frames = 0;
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    rect = engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h / 50));
    style.alignment = engine::TextAnchor::UpperLeft;
    // Integer division: a height of 1080 gives size 21.
    style.fontSize = h / 50;
    style.color = engine::Color(255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
}

void ShowFPS::Update() {
    ++i_Frames;
    const float now = engine::Time::realtimeSinceStartup();
    if (now > f_LastInterval + f_UpdateInterval) {
        // Divides by the time really elapsed, not the nominal interval: 31 frames in 0.52 seconds
        // give 59.62.
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
}

std::string ShowFPS::LabelText() const {
    return fmt::format("FPS:{:.2f}", f_Fps);
}

void ShowFPS::OnGUI() {
    engine::Gui::Label(rect, LabelText(), style);
}
