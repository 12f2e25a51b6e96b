#pragma once

#include <string>

namespace engine {

// The app's folders. Defaults suit a desktop install; the command line and tests override them.
class Paths {
  public:
    // Saves, preferences, downloads: $XDG_DATA_HOME/vantrel-island, else ~/.local/share/vantrel-island.
    static std::string persistentDataPath();
    // Built-in bundles: <exe dir>/data/StreamingAssets when present, else the build's data folder.
    static std::string streamingAssetsPath();
    // Data assets (levels, areas, tuning): <exe dir>/data/assets when present, else the build's.
    static std::string assetsPath();
    // Development reports; the persistent folder unless set.
    static std::string dataPath();

    // An empty value restores the default.
    static void SetPersistentDataPath(const std::string& path);
    static void SetStreamingAssetsPath(const std::string& path);
    static void SetAssetsPath(const std::string& path);
    static void SetDataPath(const std::string& path);
    // Back to every default.
    static void Reset();

    static std::string ExecutableDir();
};

}  // namespace engine
