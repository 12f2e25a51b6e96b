#pragma once

#include <string>

namespace platform {

// What the phone told the game about itself: the content server, the app's version code, network
// reachability and the device's country. Read from "platform_settings.json" in the persistent
// folder (else the data assets); tests script every value.
class PlatformSettings {
  public:
    static const std::string& ContentServerUrl();
    static int VersionCode();
    static bool NetworkReachable();
    // Two upper-case letters; the locale's country unless a setting gives one.
    static const std::string& DeviceCountry();

    static void SetContentServerUrl(std::string url);
    static void SetVersionCode(int code);
    static void SetNetworkReachable(bool reachable);
    static void SetDeviceCountry(std::string country);

    // Reads the settings file; a missing or broken file keeps the defaults.
    static void Load();
    static bool LoadFromFile(const std::string& path);
    // Back to the defaults.
    static void Reset();

    static std::string LocaleCountry();
};

}  // namespace platform
