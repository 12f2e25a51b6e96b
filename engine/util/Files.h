#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// File access for the game and engine. Paths are UTF-8. Nothing throws: failures return false (or
// an empty result) and are logged as warnings.
class Files {
  public:
    static bool ReadAllText(const std::string& path, std::string& out);
    static bool ReadAllBytes(const std::string& path, std::vector<std::uint8_t>& out);

    // Atomic: the data goes to a temporary file in the same folder, is flushed to disk and then
    // renamed over the old file, so a crash leaves either the old file or the new one, whole.
    // The folder is created when missing.
    static bool WriteAllText(const std::string& path, std::string_view text);
    static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // The same, but the temporary file must pass `accept` (given its path) before it replaces
    // anything; a refused file is removed and the old one stays.
    static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                              const std::function<bool(const std::string& tempPath)>& accept);
    static bool AppendText(const std::string& path, std::string_view text);

    static bool Exists(const std::string& path);
    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool CreateDirectory(const std::string& path);
    // Removes a file or a whole folder; true when nothing is left at path.
    static bool Delete(const std::string& path);
    // Renames, replacing an existing file at to.
    static bool Move(const std::string& from, const std::string& to);
    // Renames a damaged file out of the way to path + suffix (".bad-<yyyyMMddHHmmss>" when empty),
    // never replacing another file. Returns the new path, or empty when nothing was moved.
    static std::string SetAside(const std::string& path, const std::string& suffix = "");
    // Regular files in the folder (and below when recursive), as full paths in sorted order.
    static std::vector<std::string> ListFiles(const std::string& dir, bool recursive = false);
    static std::string Combine(const std::string& a, const std::string& b);
    static std::string FileName(const std::string& path);
    // True for a single name that cannot leave its folder (no separator, not "." or "..", no NUL);
    // check names that come from outside before combining them into a path.
    static bool IsPlainFileName(std::string_view name);

    // Temporary files of atomic writes to path that a killed process left beside it: removes them
    // and returns how many. Only safe while no other process writes to path (see ClaimFolder).
    static int RemoveStaleTemps(const std::string& path);
    // Takes this process's advisory lock on the folder (held until the process ends or claims
    // another folder). False when another process holds it.
    static bool ClaimFolder(const std::string& dir);

    // Test hook: atomic writes stop after the temporary file is written, as if the process died
    // before the rename, and report failure.
    static void SimulateCrashBeforeRename(bool enabled);

  private:
    static bool WriteAtomic(const std::string& path, const void* data, std::size_t size,
                            const std::function<bool(const std::string&)>& accept);
};

}  // namespace engine
