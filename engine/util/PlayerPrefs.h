#pragma once

#include <string>

namespace engine {

// Small key/value settings kept in "prefs.json" in the persistent folder. Loaded on first use;
// Save() writes the file atomically. A value read with the wrong type gives the default.
class PlayerPrefs {
  public:
    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes when something changed since the last load or save; false when the write failed.
    static bool Save();

    // Forgets the values in memory (unsaved changes too); the next use reads the file again.
    static void Reset();
    static std::string FilePath();
};

}  // namespace engine
