/*
 * Starts the advertising SDK client and forwards the game's requests to it. Awake creates the
 * client, and the client's ready callback sets up the bottom banner and asks for an interstitial
 * and a rewarded video. The forwarding methods use the client directly, so they may be called only
 * after Awake.
 */
#include "Scripts/ADManager.h"

#include "ConfigUtility/Platforms/Android/ConfigUtilityClient.h"
#include "engine/core/Ref.h"
#include "engine/util/Log.h"
#include "platform/PlatformSettings.h"

void ADManager::Awake() {
    configclient = std::make_shared<ConfigUtility::ConfigUtilityClient>();
    // The callback holds a Ref rather than a bare this, so a manager that is gone by the time the
    // ads are ready is skipped.
    const engine::Ref<ADManager> self(this);
    configclient->initialize(this, [self] {
        if (ADManager* manager = self.get()) manager->OnAdsReady();
    });
}

void ADManager::OnDestroy() {
    if (configclient) configclient->CleanUp();
}

void ADManager::OnAdsReady() {
    showBanner();
    loadInterstitial();
    loadRewardVideo();
}

void ADManager::showBanner() {
    configclient->ShowBanner(0, ConfigUtility::BannerPosition::Bottom);
    onOrientationChange();
    // The banner starts hidden and waits for a later SetBannerVisibility(true).
    configclient->SetBannerVisibility(false);
}

void ADManager::onOrientationChange() {
    // Every orientation other than LandscapeLeft, portrait included, is sent as 1.
    const bool landscapeLeft = platform::PlatformSettings::Sdk().screenOrientation == "LandscapeLeft";
    configclient->UpdateOrientation(landscapeLeft ? 2 : 1);
}

void ADManager::loadInterstitial() {
    configclient->LoadInterstitial();
}

void ADManager::loadRewardVideo() {
    configclient->LoadRewardVideo();
}

bool ADManager::showInterstitialAd() {
    return configclient->ShowInterstitial(0);
}

bool ADManager::showRewardAd() {
    return configclient->ShowRewardAd();
}

// C# prints a bool as True or False.
engine::Routine ADManager::showInterstitialAdCo() {
    return configclient->ShowInterstitialCo(0, [](bool result) {
        engine::Log::Info(std::string("show inter result ") + (result ? "True" : "False"));
    });
}

engine::Routine ADManager::showRewardAdCo() {
    return configclient->ShowRewardAdCo([](bool result) {
        engine::Log::Info(std::string("show reward result ") + (result ? "True" : "False"));
    });
}

void ADManager::SetBannerVisibility(bool show) {
    configclient->SetBannerVisibility(show);
}

void ADManager::forceUpdateBannerPos() {
    configclient->ForceUpdateBannerPosition(ConfigUtility::BannerPosition::Bottom);
}
