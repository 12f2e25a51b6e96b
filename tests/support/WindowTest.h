#pragma once

#include <functional>
#include <string>

#include "engine/render/Window.h"
#include "tests/support/Harness.h"

namespace engine::test {

// Distinct colours on a coarse grid of a PNG: a blank or one-colour picture has few.
int DistinctColours(const std::string& path);

// A test of the real game or engine in a window (under Xvfb in the suite): OpenWindow restarts the
// engine windowed; without a display the test is skipped.
class WindowTest : public EngineTest {
  protected:
    using EngineTest::EngineTest;

    // Call first in SetUp; then `if (IsSkipped() || HasFatalFailure()) return;`.
    void OpenWindow(const char* title);
    void TearDown() override;

    // One frame of the fixed step, drawn in the window.
    void Frame();
    void Frames(int n);
    bool RunUntil(const std::function<bool()>& pred, int frames);
    // Where screenshots go: $VI_SCREENSHOT_DIR, else the test's data folder.
    std::string ScreenshotDir() const;

  private:
    Window _window;
};

}  // namespace engine::test
