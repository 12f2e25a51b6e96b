#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ConfigUtility/Common/IConfigUtilityClient.h"
#include "ConfigUtility/Common/ManualResetEvent.h"
#include "platform/java/Java.h"

class ConfigCenterUpdateListener;
class MediationInitializeListener;

namespace ConfigUtility {

class InterstitialAdListener;
class RewardVideoAdListener;
class BannerAdListener;
class UniNativeAdListener;

// The native SDK's advertising through the Java bridge. Start-up asks the configuration centre
// first and creates the SDK's ad manager once, on the UI thread, after the configuration update or
// a time-out; every call that touches an ad object runs on the UI thread.
class ConfigUtilityClient : public IConfigUtilityClient,
                            public std::enable_shared_from_this<ConfigUtilityClient> {
  public:
    static constexpr bool USEBANNER = false;
    static constexpr bool USEINTER = true;
    static constexpr bool USENATIVE = false;
    static constexpr bool USEOPEN = false;

    // Settings of the build (placeholders in the shipped settings).
    static std::string InterstitialAdUnitId();
    static std::string RewardedAdUnitId();
    static std::string admobreward();

    ConfigUtilityClient();
    ~ConfigUtilityClient() override;

    // Written on the game, SDK and UI threads.
    std::atomic<bool> adCreating{false};
    std::atomic<bool> adCreatingFinished{false};
    std::atomic<bool> maxFinished{false};
    std::function<void()> initializeCallback;
    std::atomic<bool> isInitialed{false};
    std::atomic<BannerSize> preferedBannerSize{BannerSize::Banner_Adaptive};
    std::shared_ptr<ManualResetEvent> _mre;

    // The SDK's ad objects; only interad is ever created. Null until then.
    platform::JavaObject interad() const;
    platform::JavaObject adview() const;
    platform::JavaObject nativead() const;
    platform::JavaObject openad() const;

    // The local advertising configuration handed to the SDK; masked hides the ids (for the log).
    static std::string BuildConfiguration(bool masked = false);

    void initialize(engine::Component* host, std::function<void()> callback) override;
    void UpdateOrientation(int targetOri) override;
    int getSuggestBannerAdHeight() override;
    void ShowBanner(int placeid, BannerPosition pos) override;
    void SetBannerVisibility(bool show) override;
    void SetBannerVisibility(bool show, bool autopause) override;
    void SetPreferedBannerSize(BannerSize size) override;
    void ForceUpdateBannerPosition(BannerPosition pos) override;
    bool IsBannerLoaded() override;
    engine::Routine IsBannerLoadedCo(std::function<void(bool)> callback) override;
    int getCurrentSuggestBannerAdHeight() override;
    void LoadInterstitial() override;
    bool IsInterstitialLoaded(int placeid) override;
    engine::Routine IsInterstitialLoadedCo(int placeid, std::function<void(bool)> callback) override;
    bool ShowInterstitial(int placeid) override;
    engine::Routine ShowInterstitialCo(int placeid, std::function<void(bool)> callback) override;
    void LoadRewardVideo() override;
    bool IsRewardLoaded() override;
    engine::Routine IsRewardLoadedCo(std::function<void(bool)> callback) override;
    bool ShowRewardAd() override;
    engine::Routine ShowRewardAdCo(std::function<void(bool)> callback) override;
    void LoadOpenAd() override;
    bool IsOpenAdLoaded(int placeid) override;
    engine::Routine IsOpenAdLoadedCo(int placeid, std::function<void(bool)> callback) override;
    bool ShowOpenAd(int placeid) override;
    engine::Routine ShowOpenAdCo(int placeid, std::function<void(bool)> callback) override;
    void LoadNativeAd() override;
    bool IsNativeAdLoaded() override;
    platform::JavaObject GetValidNativeAd() override;
    void ReloadNativeAd(platform::JavaObject nativead) override;
    void CleanUp() override;

    // The activity of the engine's player class.
    static platform::JavaObject CurrentActivity();

  private:
    struct PollResult {
        std::atomic<bool> value{false};
        std::atomic<bool> finished{false};
    };

    void initialConfigUtility(platform::JavaObject activity);
    void initialAdManager(platform::JavaObject activity);
    void CreateAdObjects(platform::JavaObject activity,
                         std::shared_ptr<MediationInitializeListener> mediation);
    engine::Routine WaitForConfigUpdate(float timeOut, platform::JavaObject activity);
    void RunInitializeCallback();

    // Runs call on the UI thread and waits for its answer; false when the call fails or cannot
    // be posted. Never waits for a runnable that will not run.
    bool Query(std::function<bool()> call);
    // Runs call on the UI thread without waiting.
    void Post(std::function<void()> call);
    // The polling twins: the call runs on the UI thread, the answer is picked up frame by frame.
    std::shared_ptr<PollResult> StartPoll(std::function<bool()> call);
    static platform::JavaClass AdManagerClass();

    mutable std::mutex _adLock;
    platform::JavaObject _interad;
    platform::JavaObject _adview;
    platform::JavaObject _nativead;
    platform::JavaObject _openad;
    std::shared_ptr<InterstitialAdListener> _interProxy;
    std::shared_ptr<InterstitialAdListener> _openProxy;
    std::shared_ptr<RewardVideoAdListener> _rewardProxy;
    std::shared_ptr<BannerAdListener> _bannerProxy;
    std::shared_ptr<UniNativeAdListener> _nativeProxy;
    std::shared_ptr<ConfigCenterUpdateListener> _configProxy;
    std::shared_ptr<MediationInitializeListener> _mediationProxy;
    bool _callbackRun = false;
};

}  // namespace ConfigUtility
