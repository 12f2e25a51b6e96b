#pragma once

#include <memory>

#include "ConfigUtility/Common/IConfigUtilityClient.h"
#include "engine/core/Component.h"

// Owns the native SDK client: creates and starts it when made, asks for the first interstitial and
// rewarded-video loads once the ads are ready, and ends the SDK's life when destroyed.
class ADManager : public engine::Component {
  public:
    std::shared_ptr<ConfigUtility::IConfigUtilityClient> configclient;

    void showBanner();
    void onOrientationChange();
    void loadInterstitial();
    void loadRewardVideo();
    bool showInterstitialAd();
    bool showRewardAd();
    engine::Routine showInterstitialAdCo();
    engine::Routine showRewardAdCo();
    void SetBannerVisibility(bool show);
    void forceUpdateBannerPos();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnAdsReady();
};
