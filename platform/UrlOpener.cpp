/*
 * Checks a link, records it and hands it to xdg-open in a separate process. Open refuses a bad
 * link before recording it, then takes the first way that applies: the launcher from SetLauncher,
 * a log line without a desktop, or a spawned child. The pids of children stay in the shared state
 * until Reap collects them, and Reset leaves them there so that they can still be collected.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/util/Log.h"

extern char** environ;

namespace platform {

namespace {

struct State {
    std::mutex lock;
    std::vector<std::string> opened;
    std::function<bool(const std::vector<std::string>&)> launcher;
    std::vector<pid_t> children;
};

State& S() {
    static State* s = new State();
    return *s;
}

bool HasDesktop() {
    if (engine::Engine::initialized() && engine::Engine::config().headless) return false;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

// Web pages over https and new mails; nothing that xdg-open could take for a file, a program or an
// option, and nothing with spaces or control characters (links are escaped before they get here).
bool Openable(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            const char c = url[i] >= 'A' && url[i] <= 'Z' ? static_cast<char>(url[i] - 'A' + 'a') : url[i];
            if (c != prefix[i]) return false;
        }
        return true;
    };
    if (!startsWith("https://") && !startsWith("mailto:")) return false;
    // Without the unsigned cast, bytes above 0x7F would be negative where char is signed, and
    // count as control characters.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

bool Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers refer to argv's own strings, so argv must outlive the spawn call; the list has
    // to end with a null pointer.
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    std::lock_guard g(S().lock);
    S().children.push_back(pid);
    return true;
}

}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (!Openable(url)) {
        engine::Log::Warning("Open URL refused (only https and mailto links are opened): " + url);
        return false;
    }
    std::function<bool(const std::vector<std::string>&)> launcher;
    {
        std::lock_guard g(S().lock);
        S().opened.push_back(url);
        // Copied out so that it runs without the lock and may itself call Opened or SetLauncher.
        launcher = S().launcher;
    }
    const std::vector<std::string> argv{"xdg-open", url};
    if (launcher) return launcher(argv);
    if (!HasDesktop()) {
        engine::Log::Info("Open URL (no desktop): " + url);
        return true;
    }
    engine::Log::Info("Open URL: " + url);
    if (Spawn(argv)) return true;
    engine::Log::Warning("Open URL: xdg-open could not be started");
    return false;
}

std::vector<std::string> UrlOpener::Opened() {
    std::lock_guard g(S().lock);
    return S().opened;
}

void UrlOpener::SetLauncher(std::function<bool(const std::vector<std::string>& argv)> launcher) {
    std::lock_guard g(S().lock);
    S().launcher = std::move(launcher);
}

void UrlOpener::Reap() {
    std::lock_guard g(S().lock);
    // With WNOHANG, waitpid gives 0 while the child runs. Its pid (finished, now collected) or -1
    // (nothing to wait for) drops the entry.
    std::erase_if(S().children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void UrlOpener::Reset() {
    std::lock_guard g(S().lock);
    S().opened.clear();
    S().launcher = nullptr;
}

}  // namespace platform
