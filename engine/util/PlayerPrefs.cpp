/*
 * Keeps settings as one JSON object in memory, guarded by a single mutex, and moves it to and from
 * the preferences file. Getters and setters reach the object through Values(), which loads the
 * file on first use. Setters change only memory and raise a dirty flag; nothing reaches the disk
 * until Save() is called.
 */
#include "engine/util/PlayerPrefs.h"

#include <mutex>

#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace engine {

namespace {

struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    nlohmann::json values = nlohmann::json::object();
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

// Caller holds the lock.
nlohmann::json& Values(PrefsState& s) {
    if (s.loaded) return s.values;
    // Set before the file is read, so a missing or damaged file is tried once and not again on
    // every access.
    s.loaded = true;
    s.dirty = false;
    s.values = nlohmann::json::object();
    const std::string path = PlayerPrefs::FilePath();
    if (!Files::FileExists(path)) return s.values;
    std::string text, error;
    nlohmann::json parsed;
    // Valid JSON with another top level, such as an array, also counts as damaged, because keys
    // need an object.
    if (Files::ReadAllText(path, text) && Json::TryParse(text, parsed, &error) && parsed.is_object()) {
        s.values = std::move(parsed);
    } else {
        // Keep the damaged file for inspection rather than overwriting it at the next save.
        const std::string aside = Files::SetAside(path);
        Log::Warning("Preferences file could not be read and was set aside: " + aside);
    }
    return s.values;
}

// Takes the lock itself, so it must not be called by code that already holds it: the mutex is not
// recursive.
template <typename T>
T Read(const std::string& key, T def) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return Json::Get<T>(Values(s), key, std::move(def));
}

void Write(const std::string& key, nlohmann::json value) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    Values(s)[key] = std::move(value);
    s.dirty = true;
}

}  // namespace

std::string PlayerPrefs::FilePath() {
    return Files::Combine(Paths::persistentDataPath(), "prefs.json");
}

int PlayerPrefs::GetInt(const std::string& key, int def) {
    return Read<int>(key, def);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Write(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    const nlohmann::json& v = Values(s);
    const auto it = v.find(key);
    // An int key read as float gives the default, as the types are kept apart.
    if (it == v.end() || !it->is_number_float()) return def;
    return static_cast<float>(it->get<double>());
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(key, Json::FromFloat(value));
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    return Read<std::string>(key, def);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return Values(s).contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    // Deleting an absent key changes nothing, so it does not cause a write at the next Save().
    if (Values(s).erase(key) > 0) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    // Goes through Values() even though the content is thrown away: the file has to count as
    // loaded, or the next access would read the old values back in.
    Values(s) = nlohmann::json::object();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    // Values that were never loaded cannot have changed, so there is nothing to write and this is
    // a success.
    if (!s.loaded || !s.dirty) return true;
    // A failed write leaves the dirty flag up, so a later Save() tries again.
    if (!Files::WriteAllText(FilePath(), Json::Dump(s.values, 2))) return false;
    s.dirty = false;
    return true;
}

void PlayerPrefs::Reset() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.values = nlohmann::json::object();
}

}  // namespace engine
