#include "platform/PlatformSettings.h"

#include <cctype>
#include <cstdlib>

#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace platform {
namespace {

struct Values {
    std::string serverUrl;
    int versionCode = 1;
    bool reachable = true;
    std::string country;
    bool loaded = false;
};

Values& State() {
    static Values v;
    return v;
}

void EnsureLoaded() {
    if (!State().loaded) PlatformSettings::Load();
}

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
    if (State().country.empty()) State().country = LocaleCountry();
    return State().country;
}

void PlatformSettings::SetContentServerUrl(std::string url) {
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

void PlatformSettings::Load() {
    State().loaded = true;
    const std::string name = "platform_settings.json";
    const std::string persistent = engine::Files::Combine(engine::Paths::persistentDataPath(), name);
    if (engine::Files::FileExists(persistent)) {
        LoadFromFile(persistent);
        return;
    }
    const std::string assets = engine::Files::Combine(engine::Paths::assetsPath(), name);
    if (engine::Files::FileExists(assets)) LoadFromFile(assets);
}

bool PlatformSettings::LoadFromFile(const std::string& path) {
    State().loaded = true;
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
    return true;
}

void PlatformSettings::Reset() {
    State() = Values{};
    State().loaded = true;
}

std::string PlatformSettings::LocaleCountry() {
    // "en_US.UTF-8" -> "US"
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value == nullptr || *value == '\0') continue;
        std::string s(value);
        const auto under = s.find('_');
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
