/*
 * Keeps toast messages in two lists behind one lock: a history that lasts until Reset, and the
 * live ones with their seconds left. Show adds to both. Step has to run once per frame, since it
 * takes one frame's unscaled time off each live toast before it draws those that remain.
 */
#include "platform/Toasts.h"

#include <mutex>

#include "engine/core/Time.h"
#include "engine/render/Gui.h"
#include "engine/render/Screen.h"

namespace platform {

namespace {

struct Live {
    std::string text;
    float left = 0.0f;
};

struct State {
    std::mutex lock;
    std::vector<std::string> shown;
    std::vector<Live> live;
};

State& S() {
    static State* s = new State();
    return *s;
}

}  // namespace

void Toasts::Show(std::string text, float seconds) {
    std::lock_guard g(S().lock);
    S().shown.push_back(text);
    S().live.push_back({std::move(text), seconds});
}

std::vector<std::string> Toasts::Shown() {
    std::lock_guard g(S().lock);
    return S().shown;
}

void Toasts::Step() {
    std::vector<Live> live;
    {
        std::lock_guard g(S().lock);
        for (auto& t : S().live)
            t.left -= engine::Time::unscaledDeltaTime();
        std::erase_if(S().live, [](const Live& t) { return t.left <= 0.0f; });
        // Drawn from a copy, so the lock is not held during the Gui calls.
        live = S().live;
    }
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    engine::GuiStyle style;
    style.fontSize = 22;
    style.alignment = engine::TextAnchor::MiddleCenter;
    float y = h - 80.0f;
    // Newest at the bottom, older ones above: at a height of 720 the newest is at y = 640, the
    // next at 604.
    for (auto it = live.rbegin(); it != live.rend(); ++it, y -= 36.0f)
        engine::Gui::Label(engine::Rect(w * 0.2f, y, w * 0.6f, 32.0f), it->text, style);
}

void Toasts::Reset() {
    std::lock_guard g(S().lock);
    S().shown.clear();
    S().live.clear();
}

}  // namespace platform
