#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace platform {

// How the stand-in mediation treats one ad kind.
struct AdUnitSettings {
    bool fill = true;           // loads succeed
    float loadSeconds = 1.0f;   // from a load request to its answer
    float retrySeconds = 5.0f;  // a failed load is tried again after this
    bool queryFails = false;    // the readiness query throws
    bool showFails = false;     // a show is refused
    float videoSeconds = 5.0f;  // how long the advertisement plays before it counts as watched
    bool reward = true;         // rewarded only: a video watched to the end earns its reward
};

// Behaviour of the phone's SDK stand-ins and the build's ids, from "platform_settings.json".
// Every value has a friendly default for the window; tests script each path.
struct SdkSettings {
    // Native SDK: configuration centre and mediation start-up.
    bool checkConfigUD = true;
    bool configUpdate = true;
    float configUpdateSeconds = 0.5f;
    std::map<std::string, std::string> remoteConfig{{"logtenjin", "false"}};
    bool mediationInit = true;
    float mediationInitSeconds = 1.0f;
    AdUnitSettings interstitial;
    AdUnitSettings rewarded;

    // Ids and hosts of the build: placeholders of the real shapes, never logged.
    std::string interstitialAdUnitId = "0123456789abcdef";
    std::string rewardedAdUnitId = "fedcba9876543210";
    std::string secondRewardedAdUnitId = "0000000000000000";
    std::vector<std::string> testDevices{
        "00000000000000000000000000000001", "00000000000000000000000000000002",
        "00000000000000000000000000000003", "00000000000000000000000000000004"};
    std::string publisherDomain = "publisher.example";
    std::string attributionApiKey = "PLACEHOLDER0ATTRIBUTION0KEY00000";
    std::array<std::string, 7> milestoneTokens{"mile01", "mile02", "mile03", "mile04",
                                               "mile05", "mile06", "mile07"};
    std::string storeHost = "https://store.example";

    // Update checker.
    int updateType = 0;
    int updateInterval = 3;
    std::string updateTitle = "A new version is ready";
    std::string updateContent = "Update now for new islands and a smoother game.";
    std::string updatePositiveBtnText = "Update";
    std::string updateNegativeBtnText = "Later";
    std::string updatePackageName = "com.vantrel.island";
    bool updateReward = false;
    std::string rewardTitle = "Thanks for updating!";
    std::string rewardBtnText = "Claim";
    bool updateConfigLoads = true;
    float updateConfigSeconds = 0.5f;

    // Install attribution.
    bool deepLinkArrives = true;
    float deepLinkSeconds = 1.0f;
    std::map<std::string, std::string> deepLink{{"ad_network", "organic"}, {"is_first_session", "true"}};

    // Social login.
    bool socialInitialises = true;
    std::string loginResult = "success";  // success, cancel, error or empty
    std::string pictureError;             // a graph request error; empty for none
    int pictureWidth = 200;
    int pictureHeight = 200;
    float socialSeconds = 0.5f;

    // App services.
    std::string appServicesStatus = "Available";
    float appServicesSeconds = 0.2f;

    // Consent.
    int consentUpdateErrorCode = 0;  // 0: no error
    std::string consentUpdateErrorMessage;
    bool consentFormRequired = false;
    int consentFormErrorCode = 0;
    std::string consentFormErrorMessage;
    float consentSeconds = 0.3f;

    // Device.
    std::string screenOrientation = "LandscapeLeft";
};

}  // namespace platform
