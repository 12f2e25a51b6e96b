#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/SdkSettings.h"

namespace platform {

// What the phone told the game about itself: the content server, the app's version code, network
// reachability, the device's country, and how the SDK stand-ins behave (SdkSettings). Read from
// "platform_settings.json" in the persistent folder (else the data assets); tests script every value.
class PlatformSettings {
  public:
    static const std::string& ContentServerUrl();
    static int VersionCode();
    static bool NetworkReachable();
    // Two upper-case letters; the locale's country unless a setting gives one.
    static const std::string& DeviceCountry();
    // Two lower-case letters; the locale's language unless a setting ("language") gives one.
    static const std::string& DeviceLanguage();

    static void SetContentServerUrl(std::string url);
    static void SetVersionCode(int code);
    static void SetNetworkReachable(bool reachable);
    static void SetDeviceCountry(std::string country);
    // The apps on the phone, by package name ("installedPackages"); none on a desktop.
    static std::vector<std::string> InstalledPackages();
    static void SetInstalledPackages(std::vector<std::string> packages);
    static void SetDeviceLanguage(std::string language);

    // Reads the settings file; a missing or broken file keeps the defaults.
    static void Load();
    static bool LoadFromFile(const std::string& path);
    // Back to the defaults.
    static void Reset();

    static std::string LocaleCountry();
    static std::string LocaleLanguage();

    // The SDK stand-ins' behaviour and the build's ids (a copy; safe from any thread).
    static SdkSettings Sdk();
    static void SetSdk(const SdkSettings& settings);
    static void UpdateSdk(const std::function<void(SdkSettings&)>& change);
};

}  // namespace platform
