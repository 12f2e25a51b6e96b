/*
 * Defines the calls by which the game loads, queries and shows ads, with one listener slot for
 * each kind of ad. Interstitial, reward and open ads share a pattern of load, loaded query and
 * show. Banners have no separate load call, and native ads are handed out as Java objects instead
 * of being shown from here. The bool results answer the call itself, while later events such as
 * clicks arrive through the listeners.
 */
#pragma once

#include <functional>
#include <memory>

#include "ConfigUtility/Common/BannerPosition.h"
#include "ConfigUtility/Common/BannerSize.h"
#include "ConfigUtility/Common/IBannerAdListener.h"
#include "ConfigUtility/Common/IInterstitialAdListener.h"
#include "ConfigUtility/Common/IRewardVideoAdListener.h"
#include "ConfigUtility/Common/IUniNativeAdListener.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/java/Java.h"

namespace ConfigUtility {

// What the game does with the native SDK's advertising. Queries and shows block the calling (game)
// thread until the SDK has answered on the UI thread; loads do not wait.
class IConfigUtilityClient {
  public:
    virtual ~IConfigUtilityClient() = default;

    // These pointers start out null, so they must be assigned before anyone subscribes through
    // them.
    std::shared_ptr<IBannerAdListener> bannerListener;
    std::shared_ptr<IInterstitialAdListener> interadListener;
    std::shared_ptr<IRewardVideoAdListener> rewardListener;
    std::shared_ptr<IUniNativeAdListener> nativeListener;
    // Open ads reuse the interstitial listener type; only the separate object tells their events
    // from interstitial ones.
    std::shared_ptr<IInterstitialAdListener> openadListener;
    // The host on whose frame loop the start-up waits.
    engine::Ref<engine::Component> monoBehaviourRef;

    // Start-up can go on over later frames, so work that depends on it belongs in
    // initializeCallback, not after this call.
    virtual void initialize(engine::Component* host, std::function<void()> initializeCallback) = 0;
    virtual void UpdateOrientation(int targetOri) = 0;
    virtual int getSuggestBannerAdHeight() = 0;
    virtual void ShowBanner(int placeid, BannerPosition pos) = 0;
    virtual void SetBannerVisibility(bool show) = 0;
    virtual void SetBannerVisibility(bool show, bool autopause) = 0;
    virtual void SetPreferedBannerSize(BannerSize size) = 0;
    virtual void ForceUpdateBannerPosition(BannerPosition pos) = 0;
    virtual bool IsBannerLoaded() = 0;
    // The Co forms hand their bool to the callback, which is taken by value so that it can outlive
    // the caller's statement.
    virtual engine::Routine IsBannerLoadedCo(std::function<void(bool)> callback) = 0;
    virtual int getCurrentSuggestBannerAdHeight() = 0;
    virtual void LoadInterstitial() = 0;
    // Loading takes no placeid, but the query and the show do, so ask with the same placeid that
    // will be shown.
    virtual bool IsInterstitialLoaded(int placeid) = 0;
    virtual engine::Routine IsInterstitialLoadedCo(int placeid, std::function<void(bool)> callback) = 0;
    virtual bool ShowInterstitial(int placeid) = 0;
    virtual engine::Routine ShowInterstitialCo(int placeid, std::function<void(bool)> callback) = 0;
    virtual void LoadRewardVideo() = 0;
    virtual bool IsRewardLoaded() = 0;
    virtual engine::Routine IsRewardLoadedCo(std::function<void(bool)> callback) = 0;
    virtual bool ShowRewardAd() = 0;
    virtual engine::Routine ShowRewardAdCo(std::function<void(bool)> callback) = 0;
    virtual void LoadOpenAd() = 0;
    virtual bool IsOpenAdLoaded(int placeid) = 0;
    virtual engine::Routine IsOpenAdLoadedCo(int placeid, std::function<void(bool)> callback) = 0;
    virtual bool ShowOpenAd(int placeid) = 0;
    virtual engine::Routine ShowOpenAdCo(int placeid, std::function<void(bool)> callback) = 0;
    virtual void LoadNativeAd() = 0;
    virtual bool IsNativeAdLoaded() = 0;
    virtual platform::JavaObject GetValidNativeAd() = 0;
    // Takes the same Java object type that GetValidNativeAd returns.
    virtual void ReloadNativeAd(platform::JavaObject nativead) = 0;
    virtual void CleanUp() = 0;
};

}  // namespace ConfigUtility
