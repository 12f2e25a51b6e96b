#pragma once

#include <string>
#include <vector>

namespace platform {

// Stand-in for the maker's native SDK under "com.utility" and "com.adstatics": the configuration
// centre (remote values, checkConfigUD, its update listener), the mediation start-up, and the
// interstitial and rewarded ads, which load, show in the overlay and reload by themselves. Their
// behaviour comes from SdkSettings; what the game called, and on which thread, is journaled.
class NativeSdk {
  public:
    enum class Ad { Interstitial, Rewarded };

    static void Install();

    // "thread:Class.method" for every SDK call, in order (e.g. "ui:AdManager.onCreate").
    static std::vector<std::string> Journal();
    static int Count(const std::string& entry);
    // The advertising configuration text handed to initialize.
    static std::string ConfigText();
    static std::vector<std::string> TestDevices();
    static std::vector<int> Orientations();
    // Ads created by AdManager.onCreate, and whether the SDK's life for the activity has ended.
    static int Creations();
    static bool Destroyed();

    static bool IsLoaded(Ad ad);
    static int Shows(Ad ad);
    // The loaded ad goes stale; the stand-in loads a new one after its load time.
    static void Expire(Ad ad);
};

}  // namespace platform
