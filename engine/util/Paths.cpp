/*
 * Answers where the program's folders are, from an override if one was set and otherwise from a
 * default worked out on each call. The overrides are strings behind one mutex, and an empty string
 * means not set. Defaults come from environment variables, the executable's location or the
 * build's data folder.
 */
#include "engine/util/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

#ifndef VI_DATA_DIR
// Without a build setting this is relative to the working directory.
#define VI_DATA_DIR "data"
#endif

namespace engine {

namespace {

constexpr const char* kAppFolder = "vantrel-island";

struct PathState {
    std::mutex mutex;
    std::string persistent, streaming, assets, data;
};

PathState& State() {
    static PathState s;
    return s;
}

std::string DefaultPersistent() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / kAppFolder).string();
    const char* home = std::getenv("HOME");
    // With no HOME the same subfolders are placed under the system's temporary folder.
    const fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
    return (base / ".local" / "share" / kAppFolder).string();
}

// <exe dir>/data/<sub> when it exists (an installed layout), else the build's data folder.
std::string DataSubfolder(const char* sub) {
    std::error_code ec;
    const std::string exeDir = Paths::ExecutableDir();
    if (!exeDir.empty()) {
        const fs::path local = fs::path(exeDir) / "data" / sub;
        if (fs::is_directory(local, ec)) return local.string();
    }
    return (fs::path(VI_DATA_DIR) / sub).string();
}

// The lock is released before fallback runs, because dataPath's fallback calls Get again and the
// mutex is not recursive.
std::string Get(std::string PathState::*field, std::string (*fallback)()) {
    {
        PathState& s = State();
        std::lock_guard lock(s.mutex);
        if (!(s.*field).empty()) return s.*field;
    }
    return fallback();
}

void Set(std::string PathState::*field, const std::string& value) {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    s.*field = value;
}

}  // namespace

std::string Paths::ExecutableDir() {
    std::error_code ec;
    // On Linux this link points to the running program. If it cannot be read the result is empty,
    // and DataSubfolder then uses the build's folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string Paths::persistentDataPath() {
    return Get(&PathState::persistent, DefaultPersistent);
}
std::string Paths::streamingAssetsPath() {
    return Get(&PathState::streaming, [] { return DataSubfolder("StreamingAssets"); });
}
std::string Paths::assetsPath() {
    return Get(&PathState::assets, [] { return DataSubfolder("assets"); });
}
std::string Paths::dataPath() {
    // Follows the persistent path, including an override of it, until it is set itself.
    return Get(&PathState::data, [] { return persistentDataPath(); });
}

// Setting an empty path brings the default back; the other setters work the same way.
void Paths::SetPersistentDataPath(const std::string& path) {
    Set(&PathState::persistent, path);
}
void Paths::SetStreamingAssetsPath(const std::string& path) {
    Set(&PathState::streaming, path);
}
void Paths::SetAssetsPath(const std::string& path) {
    Set(&PathState::assets, path);
}
void Paths::SetDataPath(const std::string& path) {
    Set(&PathState::data, path);
}

void Paths::Reset() {
    // One lock covers all the clears, so no reader sees only some of them undone.
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    s.persistent.clear();
    s.streaming.clear();
    s.assets.clear();
    s.data.clear();
}

}  // namespace engine
