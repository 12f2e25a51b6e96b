/*
 * Drives the Java advertising SDK from the game loop. Start-up hands over the configuration, then
 * waits for a configuration update or a time-out; whichever comes first posts the creation of the
 * ad manager to the UI thread. With a host, the initialize callback runs when both finished flags
 * are set or the last deadline passes. Later calls reach the UI thread in three ways: Query blocks
 * for the answer, Post gives none, and StartPoll leaves it in a shared result that the Co routines
 * check frame by frame. Ad handles are written on the UI thread and read elsewhere, so _adLock
 * guards them.
 */
#include "ConfigUtility/Platforms/Android/ConfigUtilityClient.h"

#include <nlohmann/json.hpp>

#include "ConfigUtility/Platforms/Android/BannerAdListener.h"
#include "ConfigUtility/Platforms/Android/ConfigCenterUpdateListener.h"
#include "ConfigUtility/Platforms/Android/InterstitialAdListener.h"
#include "ConfigUtility/Platforms/Android/MediationInitializeListener.h"
#include "ConfigUtility/Platforms/Android/RewardVideoAdListener.h"
#include "ConfigUtility/Platforms/Android/UniNativeAdListener.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "platform/PlatformSettings.h"
#include "platform/StandIns.h"

namespace ConfigUtility {

namespace {

constexpr const char* kAdManager = "com.utility.ad.AdManager";

void LogJavaError(const platform::JavaException& e) {
    engine::Log::Error(e.what());
    engine::Log::Error(e.StackTrace());
}

// Keeps the length, so an unset id shows in the log as an empty string, while a 4-character id
// becomes four asterisks.
std::string Masked(const std::string& id) {
    return std::string(id.size(), '*');
}

// Releases a waiting query when the runnable is gone, whether it ran or was dropped.
class Answer {
  public:
    // The copies of one runnable share a single Answer through a shared_ptr; copying is deleted so
    // that the event is set once, when the last owner lets go.
    explicit Answer(std::shared_ptr<ManualResetEvent> mre) : _mre(std::move(mre)) {}
    ~Answer() { _mre->Set(); }
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;

  private:
    // Shared ownership keeps the event alive while Set runs, even if the woken thread destroys the
    // client at once.
    std::shared_ptr<ManualResetEvent> _mre;
};

}  // namespace

std::string ConfigUtilityClient::InterstitialAdUnitId() {
    return platform::PlatformSettings::Sdk().interstitialAdUnitId;
}

std::string ConfigUtilityClient::RewardedAdUnitId() {
    return platform::PlatformSettings::Sdk().rewardedAdUnitId;
}

std::string ConfigUtilityClient::admobreward() {
    return platform::PlatformSettings::Sdk().secondRewardedAdUnitId;
}

ConfigUtilityClient::ConfigUtilityClient() : _mre(std::make_shared<ManualResetEvent>(true)) {}

ConfigUtilityClient::~ConfigUtilityClient() = default;

// Returns a handle taken under the lock, because CreateAdObjects stores the objects on the UI
// thread while the game loop may be asking. Callers that use the object keep the handle in a
// local, so test and use see the same one.
platform::JavaObject ConfigUtilityClient::interad() const {
    std::lock_guard g(_adLock);
    return _interad;
}

platform::JavaObject ConfigUtilityClient::adview() const {
    std::lock_guard g(_adLock);
    return _adview;
}

platform::JavaObject ConfigUtilityClient::nativead() const {
    std::lock_guard g(_adLock);
    return _nativead;
}

platform::JavaObject ConfigUtilityClient::openad() const {
    std::lock_guard g(_adLock);
    return _openad;
}

// Uses ordered_json so that keys come out in the order they are added, inter before _rewarded.
// With interstitial id A and rewarded ids B and C, inter lists one max entry with A, and _rewarded
// lists max with B and then google with C.
std::string ConfigUtilityClient::BuildConfiguration(bool masked) {
    using ordered = nlohmann::ordered_json;
    auto id = [masked](const std::string& value) { return masked ? Masked(value) : value; };
    ordered inter = ordered::object();
    inter["type"] = "priority";
    inter["ad"] = ordered::array({ordered{{"type", "max"}, {"id", id(InterstitialAdUnitId())}}});
    ordered rewarded = ordered::object();
    rewarded["type"] = "priority";
    rewarded["ad"] = ordered::array({ordered{{"type", "max"}, {"id", id(RewardedAdUnitId())}},
                                     ordered{{"type", "google"}, {"id", id(admobreward())}}});
    ordered ad = ordered::object();
    ad["inter"] = std::move(inter);
    ad["_rewarded"] = std::move(rewarded);
    ordered root = ordered::object();
    root["ad"] = std::move(ad);
    // An indent of -1 gives one compact line; the replace handler swaps invalid UTF-8 for the
    // replacement character, where the default handler would throw.
    return root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

platform::JavaObject ConfigUtilityClient::CurrentActivity() {
    return platform::JavaClass(platform::StandIns::kPlayerClass)
        .GetStatic<platform::JavaObject>("currentActivity");
}

platform::JavaClass ConfigUtilityClient::AdManagerClass() {
    return platform::JavaClass(kAdManager);
}

// ---- start-up ----

void ConfigUtilityClient::initialize(engine::Component* host, std::function<void()> callback) {
    monoBehaviourRef = engine::Ref<engine::Component>(host);
    initializeCallback = std::move(callback);
    isInitialed = true;
    platform::JavaVM::SetDebugLogging(false);
    initialConfigUtility(CurrentActivity());
}

void ConfigUtilityClient::initialConfigUtility(platform::JavaObject activity) {
    auto instance =
        platform::JavaClass("com.utility.ConfigUtility").CallStatic<platform::JavaObject>("getInstance");
    const platform::JavaClass admanager = AdManagerClass();
    for (const std::string& device : platform::PlatformSettings::Sdk().testDevices)
        admanager.CallStatic("addTestDevices", device);
    const std::string config = BuildConfiguration();
    engine::Log::Info(BuildConfiguration(true));
    instance.Call("initialize", activity, platform::PlatformSettings::Sdk().publisherDomain, config, nullptr);
    admanager.CallStatic("setAdjustEnabled", true);
    admanager.CallStatic("setFirebaseEnabled",
                         platform::JavaObject::New("com.utility.firebase.report.FirebaseReporter"));

    _interProxy = std::make_shared<InterstitialAdListener>();
    interadListener = _interProxy;
    _bannerProxy = std::make_shared<BannerAdListener>();
    bannerListener = _bannerProxy;
    _rewardProxy = std::make_shared<RewardVideoAdListener>();
    rewardListener = _rewardProxy;
    _openProxy = std::make_shared<InterstitialAdListener>();
    openadListener = _openProxy;
    _nativeProxy = std::make_shared<UniNativeAdListener>();
    nativeListener = _nativeProxy;

    _configProxy = std::make_shared<ConfigCenterUpdateListener>();
    // A weak reference, because the client owns _configProxy and the proxy owns this handler; a
    // strong one would form a cycle that keeps the client alive. shared_from_this also requires
    // that a shared_ptr already owns the client.
    std::weak_ptr<ConfigUtilityClient> weak = shared_from_this();
    // On the SDK's thread.
    _configProxy->OnConfigCenterUpdated.Add([weak, activity](const void*, const EventArgs&) {
        engine::Log::Info("call initial Admanager in callback");
        if (auto self = weak.lock()) self->initialAdManager(activity);
    });
    // Registered before checkConfigUD, so an update that arrives during the check already finds
    // its handler.
    instance.Call<platform::JavaObject>("getConfigCenter")
        .Call("setOnConfigCenterUpdateListener", _configProxy);
    // The answer only sets the patience: true gives the update 3 seconds before the time-out
    // creates the ad manager, false gives it none.
    const bool wait = instance.Call<bool>("checkConfigUD", activity);

    if (engine::Component* host = monoBehaviourRef.get()) {
        host->StartRoutine(WaitForConfigUpdate(wait ? 3.0f : 0.0f, activity));
        return;
    }
    // Without a host there is no routine to wait in: creation is requested at once and the
    // callback runs without waiting for either finished flag.
    initialAdManager(activity);
    RunInitializeCallback();
}

// Polls once per frame with two deadlines. With timeOut 3 the ad manager is started when elapsed
// passes 3 seconds, unless the update came first, and the wait ends at the latest when it passes
// 6; with timeOut 0 the limits are 0 and 3. Once both finished flags are set it ends earlier.
engine::Routine ConfigUtilityClient::WaitForConfigUpdate(float timeOut, platform::JavaObject activity) {
    float elapsed = 0.0f;
    bool called = false;
    const float finalTimeOut = timeOut + 3.0f;
    if (adCreatingFinished && maxFinished) {
        RunInitializeCallback();
        co_return;
    }
    co_await engine::Wait::Frame();
    for (;;) {
        elapsed += engine::Time::deltaTime();
        if (!called && elapsed > timeOut) {
            called = true;
            engine::Log::Info("timeout for wait config update");
            initialAdManager(activity);
        }
        if (elapsed > finalTimeOut) {
            engine::Log::Info("final timeout for wait initialAdManager");
            adCreatingFinished = true;
            maxFinished = true;
            RunInitializeCallback();
            co_return;
        }
        if (adCreatingFinished && maxFinished) {
            RunInitializeCallback();
            co_return;
        }
        co_await engine::Wait::Frame();
    }
}

// Runs the callback at most once: the flag is set before the call, so a nested call from inside
// the callback returns. The flag is a plain bool, so calls must stay on one thread.
void ConfigUtilityClient::RunInitializeCallback() {
    if (_callbackRun) return;
    _callbackRun = true;
    if (initializeCallback) initializeCallback();
}

// The game loop's time-out and the SDK thread's configuration update can both arrive here.
void ConfigUtilityClient::initialAdManager(platform::JavaObject activity) {
    engine::Log::Info("Enter initialAdManager");
    // exchange sets the flag and returns the old value in one step, so of two threads arriving
    // together just one goes on. The flag stays set after a failure; there is no second attempt.
    if (adCreating.exchange(true)) return;
    try {
        AdManagerClass().CallStatic("setPreferedBannerSize", static_cast<int>(preferedBannerSize.load()));
        auto mediation = std::make_shared<MediationInitializeListener>();
        std::weak_ptr<ConfigUtilityClient> weak = shared_from_this();
        mediation->OnMediationInitialized.Add([weak](const void*, const EventArgs&) {
            engine::Log::Info("max finished");
            if (auto self = weak.lock()) self->maxFinished = true;
        });
        {
            std::lock_guard g(_adLock);
            _mediationProxy = mediation;
        }
        auto self = shared_from_this();
        // The runnable holds a strong reference, so the client lives at least until the UI thread
        // has run or dropped it.
        activity.Call("runOnUiThread", platform::JavaRunnable([self, activity, mediation] {
                          self->CreateAdObjects(activity, mediation);
                      }));
    } catch (const platform::JavaException& e) {
        LogJavaError(e);
    }
}

// On the UI thread.
void ConfigUtilityClient::CreateAdObjects(platform::JavaObject activity,
                                          std::shared_ptr<MediationInitializeListener> mediation) {
    try {
        const platform::JavaClass admanager = AdManagerClass();
        platform::JavaClass("com.adstatics.AdStatisticData").CallStatic("applyData", true);
        // Set before onCreate, so that an initialization reported during onCreate already reaches
        // the listener.
        admanager.CallStatic("setMediationInitListener", mediation);
        admanager.CallStatic("onCreate", activity);
        if (USEINTER) {
            // The Java call comes before the lock, so a reader of the handle waits for one
            // assignment and not for the SDK. The banner, native and open branches follow the same
            // pattern, but their constants are false, so those handles stay null.
            auto ad = admanager.CallStatic<platform::JavaObject>("getInterstitialAd", "inter");
            std::lock_guard g(_adLock);
            _interad = ad;
        }
        if (USEBANNER) {
            auto view = platform::JavaObject::New("com.utility.ad.view.BannerAdView", "banner", activity, 2);
            std::lock_guard g(_adLock);
            _adview = view;
        }
        if (USENATIVE) {
            auto ad = admanager.CallStatic<platform::JavaObject>("getUniNativeAd", "native");
            std::lock_guard g(_adLock);
            _nativead = ad;
        }
        if (USEOPEN) {
            auto ad = admanager.CallStatic<platform::JavaObject>("getOpenAd", "open");
            std::lock_guard g(_adLock);
            _openad = ad;
        }
        admanager.CallStatic("onStart", activity);
        admanager.CallStatic("onResume", activity);
    } catch (const platform::JavaException& e) {
        LogJavaError(e);
    }
    // Outside the try, so a failed creation also counts as finished; handles not yet stored then
    // stay null, which the ad calls test for.
    adCreatingFinished = true;
}

void ConfigUtilityClient::SetPreferedBannerSize(BannerSize size) {
    // Stored even when the error is logged. initialAdManager reads the value once, when it creates
    // the ad manager, so a later size no longer reaches the SDK.
    preferedBannerSize = size;
    if (isInitialed)
        engine::Log::Error("SetPreferedBannerSize should called before ConfigUtilityClient.initialize()");
}

// ---- UI-thread calls ----

bool ConfigUtilityClient::Query(std::function<bool()> call) {
    // Reset must come before the post: runOnUiThread runs the runnable at once when the caller is
    // already on the UI thread, and a later Reset would wipe out that signal and leave WaitOne
    // waiting.
    _mre->Reset();
    auto result = std::make_shared<std::atomic<bool>>(false);
    auto answer = std::make_shared<Answer>(_mre);
    // mutable lets the body release its captured answer. The result is written before that, so the
    // waiting thread finds it in place after the signal.
    platform::JavaRunnable runnable = [call = std::move(call), result, answer]() mutable {
        try {
            *result = call();
        } catch (const platform::JavaException& e) {
            LogJavaError(e);
            *result = false;
        }
        answer.reset();
    };
    bool posted = true;
    try {
        CurrentActivity().Call("runOnUiThread", runnable);
    } catch (const platform::JavaException& e) {
        LogJavaError(e);
        posted = false;
    }
    // From here only the posted runnable keeps the answer open.
    runnable = nullptr;
    answer.reset();
    if (!posted) return false;
    _mre->WaitOne();
    return *result;
}

// Two catches for two threads: the inner one handles a failing call on the UI thread, the outer
// one a failing post on the caller's. The caller learns of neither, except through the log.
void ConfigUtilityClient::Post(std::function<void()> call) {
    try {
        CurrentActivity().Call("runOnUiThread", platform::JavaRunnable([call = std::move(call)] {
                                   try {
                                       call();
                                   } catch (const platform::JavaException& e) {
                                       LogJavaError(e);
                                   }
                               }));
    } catch (const platform::JavaException& e) {
        LogJavaError(e);
    }
}

// The answer travels in a result owned by both sides, so the routine may end early or the runnable
// run late without a dangling reference.
std::shared_ptr<ConfigUtilityClient::PollResult> ConfigUtilityClient::StartPoll(std::function<bool()> call) {
    auto result = std::make_shared<PollResult>();
    Post([call = std::move(call), result] {
        // value starts false and the exception is caught here, not left to Post, so that finished
        // is still set after a failed call.
        bool value = false;
        try {
            value = call();
        } catch (const platform::JavaException& e) {
            LogJavaError(e);
        }
        // The order matters: the routine reads value once finished is true, so value must be
        // stored first.
        result->value = value;
        result->finished = true;
    });
    return result;
}

void ConfigUtilityClient::UpdateOrientation(int targetOri) {
    auto view = adview();
    Post([targetOri, view] {
        AdManagerClass().CallStatic("onOritationChange", targetOri);
        if (view) view.Call("setPosition", 2);
    });
}

int ConfigUtilityClient::getSuggestBannerAdHeight() {
    return AdManagerClass().CallStatic<int>("getSuggestBannerAdHeight");
}

void ConfigUtilityClient::ShowBanner(int placeid, BannerPosition pos) {
    (void)placeid;
    if (auto view = adview()) {
        view.Call("setPosition", static_cast<int>(pos));
        view.Call("load", _bannerProxy);
    }
}

void ConfigUtilityClient::SetBannerVisibility(bool show) {
    if (auto view = adview()) view.Call("setVisibility", show);
}

void ConfigUtilityClient::SetBannerVisibility(bool show, bool autopause) {
    if (auto view = adview()) view.Call("setVisibility", show, autopause);
}

void ConfigUtilityClient::ForceUpdateBannerPosition(BannerPosition pos) {
    if (auto view = adview()) view.Call("setPosition", static_cast<int>(pos));
}

bool ConfigUtilityClient::IsBannerLoaded() {
    auto view = adview();
    if (!view) return false;
    return Query([view] { return view.Call<bool>("isLoaded"); });
}

engine::Routine ConfigUtilityClient::IsBannerLoadedCo(std::function<void(bool)> callback) {
    auto view = adview();
    if (!view) {
        // Lets one frame pass first, so the callback is not run in the same frame as the request.
        co_await engine::Wait::Frame();
        if (callback) callback(false);
        co_return;
    }
    auto result = StartPoll([view] { return view.Call<bool>("isLoaded"); });
    // StartPoll has already posted the call; without a callback nobody needs the answer, so there
    // is nothing to wait for.
    if (!callback) co_return;
    while (!result->finished)
        co_await engine::Wait::Frame();
    callback(result->value);
}

int ConfigUtilityClient::getCurrentSuggestBannerAdHeight() {
    auto view = adview();
    return view ? view.Call<int>("getSuggestHeight") : 0;
}

void ConfigUtilityClient::LoadInterstitial() {
    auto ad = interad();
    if (!ad) return;
    auto listener = _interProxy;
    Post([ad, listener] { ad.Call("load", listener); });
}

bool ConfigUtilityClient::IsInterstitialLoaded(int placeid) {
    (void)placeid;
    auto ad = interad();
    if (!ad) {
        engine::Log::Info("initial error");
        return false;
    }
    return Query([ad] { return ad.Call<bool>("isLoaded"); });
}

engine::Routine ConfigUtilityClient::IsInterstitialLoadedCo(int placeid, std::function<void(bool)> callback) {
    (void)placeid;
    auto ad = interad();
    std::shared_ptr<PollResult> result;
    if (!ad) {
        engine::Log::Info("initial error");
        // A ready-made result, finished and with its default false, lets the missing ad share the
        // ending below: the loop is skipped and the callback gets false.
        result = std::make_shared<PollResult>();
        result->finished = true;
    } else {
        result = StartPoll([ad] { return ad.Call<bool>("isLoaded"); });
    }
    if (!callback) co_return;
    while (!result->finished)
        co_await engine::Wait::Frame();
    callback(result->value);
}

// The handle serves only as a test that the ad exists; the show call names the ad as inter, the
// same name CreateAdObjects asked for. False covers a missing ad and a failed call as well as a
// false from showInterAd.
bool ConfigUtilityClient::ShowInterstitial(int placeid) {
    if (!interad()) {
        engine::Log::Info("initial error");
        return false;
    }
    return Query([placeid] { return AdManagerClass().CallStatic<bool>("showInterAd", "inter", placeid); });
}

engine::Routine ConfigUtilityClient::ShowInterstitialCo(int placeid, std::function<void(bool)> callback) {
    std::shared_ptr<PollResult> result;
    if (!interad()) {
        engine::Log::Info("initial error");
        result = std::make_shared<PollResult>();
        result->finished = true;
    } else {
        result = StartPoll(
            [placeid] { return AdManagerClass().CallStatic<bool>("showInterAd", "inter", placeid); });
    }
    if (!callback) co_return;
    while (!result->finished)
        co_await engine::Wait::Frame();
    callback(result->value);
}

void ConfigUtilityClient::LoadRewardVideo() {
    // There is no rewarded ad handle to test, so adCreatingFinished stands in: before it is set
    // the request is dropped, not queued.
    if (!adCreatingFinished) return;
    auto listener = _rewardProxy;
    Post([listener] { AdManagerClass().CallStatic("loadRewardAd", listener); });
}

bool ConfigUtilityClient::IsRewardLoaded() {
    if (!adCreatingFinished) return false;
    return Query([] { return AdManagerClass().CallStatic<bool>("isRewardAdLoaded"); });
}

engine::Routine ConfigUtilityClient::IsRewardLoadedCo(std::function<void(bool)> callback) {
    if (!adCreatingFinished) {
        if (callback) callback(false);
        co_return;
    }
    auto result = StartPoll([] { return AdManagerClass().CallStatic<bool>("isRewardAdLoaded"); });
    if (!callback) co_return;
    while (!result->finished)
        co_await engine::Wait::Frame();
    callback(result->value);
}

bool ConfigUtilityClient::ShowRewardAd() {
    if (!adCreatingFinished) return false;
    return Query([] { return AdManagerClass().CallStatic<bool>("showReward"); });
}

engine::Routine ConfigUtilityClient::ShowRewardAdCo(std::function<void(bool)> callback) {
    if (!adCreatingFinished) {
        if (callback) callback(false);
        co_return;
    }
    auto result = StartPoll([] { return AdManagerClass().CallStatic<bool>("showReward"); });
    if (!callback) co_return;
    while (!result->finished)
        co_await engine::Wait::Frame();
    callback(result->value);
}

void ConfigUtilityClient::LoadOpenAd() {
    auto ad = openad();
    if (!ad) return;
    auto listener = _openProxy;
    Post([ad, listener] { ad.Call("load", listener); });
}

bool ConfigUtilityClient::IsOpenAdLoaded(int placeid) {
    (void)placeid;
    auto ad = openad();
    if (!ad) {
        engine::Log::Info("initial error");
        return false;
    }
    return Query([ad] { return ad.Call<bool>("isLoaded"); });
}

// While USEOPEN is false openad stays null, so this logs and returns false without reaching the UI
// thread.
bool ConfigUtilityClient::ShowOpenAd(int placeid) {
    if (!openad()) {
        engine::Log::Info("initial error");
        return false;
    }
    return Query([placeid] { return AdManagerClass().CallStatic<bool>("showOpenAd", "open", placeid); });
}

engine::Routine ConfigUtilityClient::IsOpenAdLoadedCo(int placeid, std::function<void(bool)> callback) {
    (void)placeid;
    auto ad = openad();
    std::shared_ptr<PollResult> result;
    if (!ad) {
        engine::Log::Info("initial error");
        result = std::make_shared<PollResult>();
        result->finished = true;
    } else {
        result = StartPoll([ad] { return ad.Call<bool>("isLoaded"); });
    }
    if (!callback) co_return;
    while (!result->finished)
        co_await engine::Wait::Frame();
    callback(result->value);
}

engine::Routine ConfigUtilityClient::ShowOpenAdCo(int placeid, std::function<void(bool)> callback) {
    std::shared_ptr<PollResult> result;
    if (!openad()) {
        engine::Log::Info("initial error");
        result = std::make_shared<PollResult>();
        result->finished = true;
    } else {
        result =
            StartPoll([placeid] { return AdManagerClass().CallStatic<bool>("showOpenAd", "open", placeid); });
    }
    if (!callback) co_return;
    while (!result->finished)
        co_await engine::Wait::Frame();
    callback(result->value);
}

void ConfigUtilityClient::LoadNativeAd() {
    if (auto ad = nativead()) ad.Call("load", _nativeProxy);
}

bool ConfigUtilityClient::IsNativeAdLoaded() {
    auto ad = nativead();
    return ad ? ad.Call<bool>("isLoaded") : false;
}

// Returns an empty JavaObject when there is no native ad; ReloadNativeAd ignores such an object,
// so the result can be passed on untested.
platform::JavaObject ConfigUtilityClient::GetValidNativeAd() {
    auto ad = nativead();
    return ad ? ad.Call<platform::JavaObject>("getFirstValidAd") : platform::JavaObject();
}

void ConfigUtilityClient::ReloadNativeAd(platform::JavaObject ad) {
    if (!ad) return;
    Post([ad] { ad.Call("reload"); });
}

// Mirrors CreateAdObjects in the order of the Android lifecycle: onCreate, onStart and onResume
// there, onPause, onStop and onDestroy here.
void ConfigUtilityClient::CleanUp() {
    if (auto view = adview()) {
        try {
            view.Call("destroy");
        } catch (const platform::JavaException& e) {
            LogJavaError(e);
        }
    }
    platform::JavaObject activity;
    try {
        activity = CurrentActivity();
    } catch (const platform::JavaException& e) {
        LogJavaError(e);
        return;
    }
    // Query and not Post, so that CleanUp waits for the UI thread to finish. If one call throws,
    // the rest are skipped, and the false that Query then returns is ignored.
    Query([activity] {
        const platform::JavaClass admanager = AdManagerClass();
        admanager.CallStatic("onPause", activity);
        admanager.CallStatic("onStop", activity);
        admanager.CallStatic("onDestroy", activity);
        return true;
    });
}

}  // namespace ConfigUtility
