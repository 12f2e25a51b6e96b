/*
 * Keeps one process-wide set of device and SDK values, filled from a JSON file on first access and
 * handed out by static getters. The getters go through EnsureLoaded, which calls Load; Load picks
 * the file and LoadFromFile lays its keys over the current values, with Reader checking the kind
 * of each SDK setting. The SDK part is copied in and out under a mutex because other threads read
 * it, while the remaining values are used without one.
 */
#include "platform/PlatformSettings.h"

#include "engine/locale/Localization.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/StaticReset.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace platform {
namespace {

struct Values {
    SdkSettings sdk;
    std::string serverUrl;
    int versionCode = 1;
    bool reachable = true;
    std::string country;
    std::vector<std::string> installedPackages;
    std::string language;
    // What the locale answers when no language is set: the game's own.
    std::string answeredLanguage;
};

// Means that loading was started or ruled out, not that a file was found, so a missing or broken
// file is tried once and not at every getter.
std::atomic<bool> s_loaded{false};

Values& State() {
    static Values v;
    return v;
}

// The SDK part is read by the stand-ins' threads.
std::mutex& SdkLock() {
    static std::mutex m;
    return m;
}

// Reads one setting: a value of the wrong kind keeps the default with a warning, and a negative
// number of seconds counts as 0.
class Reader {
  public:
    // Keeps a reference to the JSON, so the document must outlive the reader. The path is the
    // prefix for warnings, such as "consent.".
    Reader(const nlohmann::json& j, std::string path) : _j(j), _path(std::move(path)) {}

    // A missing group, or with a warning one of the wrong kind, gives a reader over an empty
    // object, so the reads that follow find nothing and keep their defaults. That object is static
    // because the reader refers to it after this call.
    Reader Group(const char* key) const {
        static const nlohmann::json empty = nlohmann::json::object();
        const auto it = _j.find(key);
        if (it == _j.end()) return Reader(empty, _path + key + ".");
        if (!it->is_object()) {
            Warn(key, "an object");
            return Reader(empty, _path + key + ".");
        }
        return Reader(*it, _path + key + ".");
    }
    // Both branches are void so that the conditional can join an assignment and a Warn call. A
    // missing key is silent, a null value is warned about.
    void Bool(const char* key, bool& out) const {
        if (const auto* v = Find(key))
            v->is_boolean() ? void(out = v->get<bool>()) : Warn(key, "true or false");
    }
    // The JSON library counts a number written as 3.0 as a fraction, so it is refused with a
    // warning while 3 is taken.
    void Int(const char* key, int& out) const {
        if (const auto* v = Find(key))
            v->is_number_integer() ? void(out = v->get<int>()) : Warn(key, "a whole number");
    }
    void Seconds(const char* key, float& out) const {
        const auto* v = Find(key);
        if (v == nullptr) return;
        if (!v->is_number()) return Warn(key, "a number of seconds");
        const double d = v->get<double>();
        if (d < 0.0) engine::Log::Warning("Platform settings: " + _path + key + " is negative; counting 0");
        out = d < 0.0 ? 0.0f : static_cast<float>(d);
    }
    void String(const char* key, std::string& out) const {
        if (const auto* v = Find(key))
            v->is_string() ? void(out = v->get<std::string>()) : Warn(key, "a text");
    }
    // The list is built aside and moved in at the end, so one element of the wrong kind leaves the
    // old list whole. An empty array empties it.
    void Strings(const char* key, std::vector<std::string>& out) const {
        const auto* v = Find(key);
        if (v == nullptr) return;
        std::vector<std::string> read;
        if (v->is_array()) {
            for (const auto& e : *v) {
                if (!e.is_string()) return Warn(key, "a list of texts");
                read.push_back(e.get<std::string>());
            }
            out = std::move(read);
            return;
        }
        Warn(key, "a list of texts");
    }
    template <std::size_t N>
    void Strings(const char* key, std::array<std::string, N>& out) const {
        // Seeded with the current texts: when the key is missing or refused, the list still has N
        // entries and the copy below writes back what was there. With N = 7, a list of 5 texts
        // warns and changes nothing.
        std::vector<std::string> read(out.begin(), out.end());
        Strings(key, read);
        if (read.size() != N) return Warn(key, ("a list of " + std::to_string(N) + " texts").c_str());
        for (std::size_t i = 0; i < N; ++i)
            out[i] = read[i];
    }
    // Replaces the map and does not merge: a remoteConfig of {"a": "1"} drops the default
    // "logtenjin" entry. One value that is not a text refuses the whole object.
    void Map(const char* key, std::map<std::string, std::string>& out) const {
        const auto* v = Find(key);
        if (v == nullptr) return;
        if (!v->is_object()) return Warn(key, "an object of texts");
        std::map<std::string, std::string> read;
        for (const auto& [k, e] : v->items()) {
            if (!e.is_string()) return Warn(key, "an object of texts");
            read[k] = e.get<std::string>();
        }
        out = std::move(read);
    }

  private:
    const nlohmann::json* Find(const char* key) const {
        const auto it = _j.find(key);
        return it == _j.end() ? nullptr : &*it;
    }
    void Warn(const char* key, const char* kind) const {
        engine::Log::Warning("Platform settings: " + _path + key + " should be " + kind +
                             "; keeping the default");
    }

    const nlohmann::json& _j;
    std::string _path;
};

void ReadAdUnit(const Reader& r, AdUnitSettings& a, bool rewarded) {
    r.Bool("fill", a.fill);
    r.Seconds("loadSeconds", a.loadSeconds);
    r.Seconds("retrySeconds", a.retrySeconds);
    r.Bool("queryFails", a.queryFails);
    r.Bool("showFails", a.showFails);
    r.Seconds("videoSeconds", a.videoSeconds);
    if (rewarded) r.Bool("reward", a.reward);
}

// The settings come in by value and serve as the defaults: an absent key keeps what the caller
// passed, which after an earlier load may differ from the struct's initial values.
SdkSettings ReadSdk(const nlohmann::json& j, SdkSettings s) {
    const Reader root(j, "");
    const Reader n = root.Group("nativeSdk");
    n.Bool("checkConfigUD", s.checkConfigUD);
    n.Bool("configUpdate", s.configUpdate);
    n.Seconds("configUpdateSeconds", s.configUpdateSeconds);
    n.Map("remoteConfig", s.remoteConfig);
    n.Bool("mediationInit", s.mediationInit);
    n.Seconds("mediationInitSeconds", s.mediationInitSeconds);
    n.String("interstitialAdUnitId", s.interstitialAdUnitId);
    n.String("rewardedAdUnitId", s.rewardedAdUnitId);
    n.String("secondRewardedAdUnitId", s.secondRewardedAdUnitId);
    n.Strings("testDevices", s.testDevices);
    n.String("publisherDomain", s.publisherDomain);
    ReadAdUnit(root.Group("interstitial"), s.interstitial, false);
    ReadAdUnit(root.Group("rewarded"), s.rewarded, true);

    const Reader u = root.Group("updateChecker");
    u.Int("type", s.updateType);
    u.Int("interval", s.updateInterval);
    u.String("title", s.updateTitle);
    u.String("content", s.updateContent);
    u.String("positiveButton", s.updatePositiveBtnText);
    u.String("negativeButton", s.updateNegativeBtnText);
    u.String("packageName", s.updatePackageName);
    u.Bool("reward", s.updateReward);
    u.String("rewardTitle", s.rewardTitle);
    u.String("rewardButton", s.rewardBtnText);
    u.Bool("configLoads", s.updateConfigLoads);
    u.Seconds("configSeconds", s.updateConfigSeconds);
    u.String("storeHost", s.storeHost);

    const Reader a = root.Group("attribution");
    a.String("apiKey", s.attributionApiKey);
    a.Bool("deepLinkArrives", s.deepLinkArrives);
    a.Seconds("deepLinkSeconds", s.deepLinkSeconds);
    a.Map("deepLink", s.deepLink);
    a.Strings("milestoneTokens", s.milestoneTokens);

    const Reader l = root.Group("socialLogin");
    l.Bool("initialises", s.socialInitialises);
    l.String("loginResult", s.loginResult);
    l.String("pictureError", s.pictureError);
    l.Int("pictureWidth", s.pictureWidth);
    l.Int("pictureHeight", s.pictureHeight);
    l.Seconds("seconds", s.socialSeconds);

    const Reader f = root.Group("appServices");
    f.String("status", s.appServicesStatus);
    f.Seconds("seconds", s.appServicesSeconds);

    const Reader c = root.Group("consent");
    c.Int("updateErrorCode", s.consentUpdateErrorCode);
    c.String("updateErrorMessage", s.consentUpdateErrorMessage);
    c.Bool("formRequired", s.consentFormRequired);
    c.Int("formErrorCode", s.consentFormErrorCode);
    c.String("formErrorMessage", s.consentFormErrorMessage);
    c.Seconds("seconds", s.consentSeconds);

    root.String("screenOrientation", s.screenOrientation);
    return s;
}

void EnsureLoaded() {
    if (!s_loaded) PlatformSettings::Load();
}

// Every test starts from the settings file of its own data folder.
const engine::StaticReset::Registrar s_reset{[] {
    std::lock_guard g(SdkLock());
    State() = Values{};
    // Cleared here, while PlatformSettings::Reset sets it: after this the next getter loads again.
    s_loaded = false;
}};

}  // namespace

const std::string& PlatformSettings::ContentServerUrl() {
    EnsureLoaded();
    return State().serverUrl;
}

int PlatformSettings::VersionCode() {
    EnsureLoaded();
    return State().versionCode;
}

bool PlatformSettings::NetworkReachable() {
    EnsureLoaded();
    return State().reachable;
}

const std::string& PlatformSettings::DeviceCountry() {
    EnsureLoaded();
    // An empty country means not set. The locale's answer is stored, so later calls do not look at
    // the environment until the field is emptied again.
    if (State().country.empty()) State().country = LocaleCountry();
    return State().country;
}

// A set language is returned as it stands. Otherwise the code is worked out at each call, so it
// follows a change of the game's language; the returned reference may then show a new text after
// the next call.
const std::string& PlatformSettings::DeviceLanguage() {
    EnsureLoaded();
    Values& v = State();
    if (!v.language.empty()) return v.language;
    // A desktop's locale is the game's language: the command line's, the stored one or the system's.
    v.answeredLanguage = engine::Localization::CodeOfLanguage(engine::Localization::CurrentLanguage());
    return v.answeredLanguage;
}

void PlatformSettings::SetContentServerUrl(std::string url) {
    // Loads first, as the other plain setters do: otherwise a later getter would start the load
    // and the file could overwrite the value set here.
    EnsureLoaded();
    State().serverUrl = std::move(url);
}

void PlatformSettings::SetVersionCode(int code) {
    EnsureLoaded();
    State().versionCode = code;
}

void PlatformSettings::SetNetworkReachable(bool reachable) {
    EnsureLoaded();
    State().reachable = reachable;
}

void PlatformSettings::SetDeviceCountry(std::string country) {
    EnsureLoaded();
    State().country = std::move(country);
}

std::vector<std::string> PlatformSettings::InstalledPackages() {
    EnsureLoaded();
    return State().installedPackages;
}

void PlatformSettings::SetInstalledPackages(std::vector<std::string> packages) {
    EnsureLoaded();
    State().installedPackages = std::move(packages);
}

void PlatformSettings::SetDeviceLanguage(std::string language) {
    EnsureLoaded();
    State().language = std::move(language);
}

void PlatformSettings::Load() {
    s_loaded = true;
    const std::string name = "platform_settings.json";
    const std::string persistent = engine::Files::Combine(engine::Paths::persistentDataPath(), name);
    // The persistent file wins by being there: if it exists but cannot be read, the assets file is
    // not tried and the current values stay.
    if (engine::Files::FileExists(persistent)) {
        LoadFromFile(persistent);
        return;
    }
    const std::string assets = engine::Files::Combine(engine::Paths::assetsPath(), name);
    if (engine::Files::FileExists(assets)) LoadFromFile(assets);
}

bool PlatformSettings::LoadFromFile(const std::string& path) {
    // Set before Sdk() is called below; with the flag still down, that call would enter Load and
    // read the standard file in the middle of this one.
    s_loaded = true;
    std::string text;
    nlohmann::json j;
    if (!engine::Files::ReadAllText(path, text) || !engine::Json::TryParse(text, j) || !j.is_object()) {
        engine::Log::Warning("Platform settings unreadable: " + path);
        return false;
    }
    auto& v = State();
    v.serverUrl = engine::Json::Get<std::string>(j, "contentServer", v.serverUrl);
    v.versionCode = engine::Json::Get<int>(j, "versionCode", v.versionCode);
    v.reachable = engine::Json::Get<bool>(j, "networkReachable", v.reachable);
    v.country = engine::Json::Get<std::string>(j, "country", v.country);
    if (const auto packages = j.find("installedPackages"); packages != j.end() && packages->is_array()) {
        // The list is replaced, and elements that are not texts are left out singly: ["a", 5, "b"]
        // gives a and b, where Reader::Strings would refuse it all.
        v.installedPackages.clear();
        for (const auto& p : *packages)
            if (p.is_string()) v.installedPackages.push_back(p.get<std::string>());
    }
    v.language = engine::Json::Get<std::string>(j, "language", v.language);
    // Works on a copy and puts it back whole. Sdk() and SetSdk() each take the mutex, which is not
    // recursive, so it must not be held around them.
    SdkSettings sdk = ReadSdk(j, Sdk());
    SetSdk(sdk);
    return true;
}

void PlatformSettings::Reset() {
    {
        std::lock_guard g(SdkLock());
        State() = Values{};
    }
    // Marks the defaults as loaded, so they stay in force and the next getter does not bring the
    // file's values back.
    s_loaded = true;
}

SdkSettings PlatformSettings::Sdk() {
    // Must come before the lock, because loading a file calls SetSdk, which takes the same mutex.
    EnsureLoaded();
    std::lock_guard g(SdkLock());
    return State().sdk;
}

void PlatformSettings::SetSdk(const SdkSettings& settings) {
    std::lock_guard g(SdkLock());
    State().sdk = settings;
}

void PlatformSettings::UpdateSdk(const std::function<void(SdkSettings&)>& change) {
    EnsureLoaded();
    std::lock_guard g(SdkLock());
    // Runs with the mutex held, so Sdk() returns the settings from before or after the whole
    // change. The callback must not call Sdk, SetSdk or UpdateSdk, which need that mutex.
    change(State().sdk);
}

std::string PlatformSettings::LocaleLanguage() {
    // "de_DE.UTF-8" -> "de"; "C" and "POSIX" say nothing.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value == nullptr || std::strlen(value) < 2) continue;
        std::string code(value, 2);
        if (!std::isalpha(static_cast<unsigned char>(code[0])) ||
            !std::isalpha(static_cast<unsigned char>(code[1])))
            continue;
        // The code must end after two letters: "de", "de_DE" and "de.UTF-8" pass, while "POSIX"
        // has an S there and "fil_PH" an l, so the next variable is tried.
        if (value[2] != '\0' && value[2] != '_' && value[2] != '.') continue;
        for (auto& c : code)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return code;
    }
    return "en";
}

// A variable without a usable country does not end the search: LC_ALL=C with LANG=fr_CA gives CA.
// When none has one, the answer is US.
std::string PlatformSettings::LocaleCountry() {
    // "en_US.UTF-8" -> "US"
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value == nullptr || *value == '\0') continue;
        std::string s(value);
        const auto under = s.find('_');
        // Two characters must follow the underscore: in "en_US" it is at 2, and 2 + 3 does not
        // exceed the size 5; "en_U" has size 4 and is skipped.
        if (under == std::string::npos || under + 3 > s.size()) continue;
        std::string code = s.substr(under + 1, 2);
        if (std::isalpha(static_cast<unsigned char>(code[0])) &&
            std::isalpha(static_cast<unsigned char>(code[1]))) {
            for (auto& c : code)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return code;
        }
    }
    return "US";
}

}  // namespace platform
