/*
 * Clamps the count to 0..4 and switches the current window's vsync on above 0.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/render/Window.h"

namespace engine {

void QualitySettings::SetVSyncCount(int count) {
    s_vSyncCount = std::clamp(count, 0, 4);
    if (Window* w = Window::current()) w->SetVSync(s_vSyncCount > 0);
}

}  // namespace engine
