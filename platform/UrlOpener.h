#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Opens a web page in the desktop's browser, or a new mail in its mail program: xdg-open with an
// argument vector, never through a shell, and not waited for. Without a desktop (headless, or no
// display) the address is only logged. Only https and mailto links are opened.
class UrlOpener {
  public:
    static bool Open(const std::string& url);
    // Every address asked for since the engine started, in order.
    static std::vector<std::string> Opened();
    // Replaces the spawn (tests); empty restores it.
    static void SetLauncher(std::function<bool(const std::vector<std::string>& argv)> launcher);
    // Collects finished browsers' launchers (the platform's frame step).
    static void Reap();
    static void Reset();
};

}  // namespace platform
