/*
 * Plays the Java side of an ad and configuration library for calls that arrive through the bridge.
 * Install builds a fresh State with its ad units and registers the classes; it must run before the
 * ad queries, since the initial State has no units. Calls are written to a journal, checked for
 * the UI thread where they need it, and answered from the State or the settings. Loads and
 * listener callbacks run later on the SDK thread, while the ad overlay is presented on the game
 * loop. Delayed work checks that its State still exists and was not destroyed before it calls a
 * listener.
 */
#include "platform/sdk/NativeSdk.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "platform/AdOverlay.h"
#include "platform/PlatformSettings.h"
#include "platform/StandIns.h"
#include "platform/Threads.h"
#include "platform/java/Java.h"

namespace platform {

namespace {

class AdUnit;

// One installation of the SDK, replaced as a whole by Install. It owns the ad units and the two
// Java objects, which point back weakly so that no ownership cycle forms. The lock guards the
// recorded values and flags; each ad unit guards its own load state with its own lock. The
// adInFront flag is shared by both ad kinds, so one ad at a time can be on screen.
struct State {
    std::mutex lock;
    std::vector<std::string> journal;
    std::string configText;
    std::vector<std::string> testDevices;
    std::vector<int> orientations;
    int creations = 0;
    bool destroyed = false;
    bool adInFront = false;
    std::shared_ptr<AdUnit> interstitial;
    std::shared_ptr<AdUnit> rewarded;
    std::shared_ptr<JavaInstance> instance;
    std::shared_ptr<JavaInstance> configCenter;
};

std::shared_ptr<State>& Current() {
    static auto* s = new std::shared_ptr<State>(std::make_shared<State>());
    return *s;
}

// Guards which State is current, not what is in it; the State's own lock does that.
std::mutex& CurrentLock() {
    static auto* m = new std::mutex();
    return *m;
}

// Returns an owning copy, so a State stays alive through the caller's work even if Install
// replaces it meanwhile.
std::shared_ptr<State> St() {
    std::lock_guard g(CurrentLock());
    return Current();
}

// Takes the State's lock itself, so callers must note the call before they lock; the mutex is not
// recursive. An entry is the thread name, a colon and the call, as in
// "<thread>:AdManager.onCreate".
void Note(State& s, const std::string& call) {
    std::lock_guard g(s.lock);
    s.journal.push_back(StandIns::ThreadName() + ":" + call);
}

// The SDK's calls that touch the activity or an ad object belong to the UI thread.
void RequireUiThread(const std::string& call) {
    if (!UiThread::IsCurrent())
        throw JavaException("android.view.ViewRootImpl$CalledFromWrongThreadException: " + call +
                            " outside the UI thread");
}

// Call this with no lock held, because the listener may call straight back into the SDK.
void Invoke(const std::shared_ptr<JavaProxy>& listener, const char* method, const JavaArgs& args) {
    if (listener) listener->Invoke(method, args);
}

// The unit id of an ad kind, as the configuration text names it.
std::string UnitId(const State& s, const char* section) {
    nlohmann::json j;
    if (!engine::Json::TryParse(s.configText, j)) return {};
    try {
        // For section "inter", the text {"ad":{"inter":{"ad":[{"id":"abc"}]}}} gives "abc". A
        // missing key, an empty array or an id that is not a string throws and ends as an empty
        // id.
        return j.at("ad").at(section).at("ad").at(0).at("id").get<std::string>();
    } catch (const std::exception&) {
        return {};
    }
}

// One ad slot that goes from loading to loaded to shown, and then loads again by itself. It must
// be owned by a shared_ptr, because posted work keeps the unit alive through shared_from_this.
class AdUnit : public JavaInstance, public std::enable_shared_from_this<AdUnit> {
  public:
    AdUnit(std::weak_ptr<State> state, NativeSdk::Ad kind) : _state(std::move(state)), _kind(kind) {}

    std::string ClassName() const override {
        return _kind == NativeSdk::Ad::Interstitial ? "com.utility.ad.interstitial.InterstitialAd"
                                                    : "com.utility.ad.rewarded.RewardedAd";
    }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        // Only the interstitial answers calls on its own object; the rewarded ad is driven through
        // the static methods of AdManagerClass.
        if (_kind == NativeSdk::Ad::Interstitial && method == "load") {
            Load(args.empty() ? nullptr : args[0].As<std::shared_ptr<JavaProxy>>(), "InterstitialAd.load");
            return {};
        }
        if (_kind == NativeSdk::Ad::Interstitial && method == "isLoaded")
            return IsLoaded("InterstitialAd.isLoaded");
        return JavaInstance::Call(method, args);
    }

    // Read afresh at each step, so a changed setting takes effect at the next load, query or show.
    AdUnitSettings Settings() const {
        const SdkSettings s = PlatformSettings::Sdk();
        return _kind == NativeSdk::Ad::Interstitial ? s.interstitial : s.rewarded;
    }

    void Load(std::shared_ptr<JavaProxy> listener, const std::string& call) {
        auto state = _state.lock();
        if (!state) return;
        // Noted before the thread check, so a call from the wrong thread is in the journal even
        // though it throws.
        Note(*state, call);
        RequireUiThread(call);
        {
            std::lock_guard g(_lock);
            // A null listener keeps the previous one. A new one is stored even if the load below
            // is skipped, so it receives the result of a load already under way.
            if (listener) _listener = std::move(listener);
            // An ad that is already loaded brings no second onSuccess.
            if (_loaded || _loading) return;
            _loading = true;
        }
        ScheduleLoad(Settings().loadSeconds);
    }

    bool IsLoaded(const std::string& call) {
        if (auto state = _state.lock()) Note(*state, call);
        RequireUiThread(call);
        if (Settings().queryFails) throw JavaException("com.utility.ad.AdException: " + call + " failed");
        std::lock_guard g(_lock);
        return _loaded;
    }

    bool Show(const std::string& call) {
        auto state = _state.lock();
        if (!state) return false;
        Note(*state, call);
        RequireUiThread(call);
        const AdUnitSettings settings = Settings();
        {
            std::lock_guard g(_lock);
            // Refusals, here and below, leave the loaded flag as it was.
            if (settings.showFails || !_loaded) return false;
        }
        {
            std::lock_guard g(state->lock);
            // If a rewarded ad is on screen and a loaded interstitial is asked to show, adInFront
            // is true and the call returns false; the interstitial stays loaded for a later try.
            if (state->destroyed || state->adInFront) return false;
            state->adInFront = true;
        }
        std::shared_ptr<JavaProxy> listener;
        {
            std::lock_guard g(_lock);
            // Showing uses the ad up; another show needs the load that starts once this one is
            // closed.
            _loaded = false;
            ++_shows;
            listener = _listener;
        }
        // The ad's own screen: made on the game loop, never here.
        auto self = shared_from_this();
        AdOverlay::Presentation p;
        p.kind =
            _kind == NativeSdk::Ad::Interstitial ? AdOverlay::Kind::Interstitial : AdOverlay::Kind::Rewarded;
        p.videoSeconds = settings.videoSeconds;
        // The closure owns the unit, so it outlives a replaced State until the overlay closes;
        // Closed then finds no State and stops.
        p.closed = [self](bool watched) { self->Closed(watched); };
        GameLoop::Post([p] { AdOverlay::Present(p); });
        const std::string id = UnitId(*state, _kind == NativeSdk::Ad::Interstitial ? "inter" : "_rewarded");
        SdkThread::Post([self, listener, id] {
            if (self->Live())
                Invoke(listener, "onShow", {JavaValue(std::shared_ptr<JavaInstance>(self)), "max", id});
        });
        return true;
    }

    // The player closed the overlay (game thread). The phone reports in this order: reward, dismiss.
    void Closed(bool watched) {
        auto self = shared_from_this();
        // All three must hold: a rewarded ad, watched, with the reward switched on. An
        // interstitial gives no reward even when watched.
        const bool reward = _kind == NativeSdk::Ad::Rewarded && watched && Settings().reward;
        SdkThread::Post([self, reward] {
            auto state = self->_state.lock();
            if (!state) return;
            {
                std::lock_guard g(state->lock);
                // Cleared before the destroyed check, because onCreate can bring the same State
                // back into use and a flag left set would block every later show.
                state->adInFront = false;
            }
            if (!self->Live()) return;
            std::shared_ptr<JavaProxy> listener;
            {
                std::lock_guard g(self->_lock);
                listener = self->_listener;
            }
            const JavaArgs ad{JavaValue(std::shared_ptr<JavaInstance>(self))};
            if (reward) Invoke(listener, "onFinishWithReward", ad);
            Invoke(listener, "onDismiss", ad);
            self->Reload();
        });
    }

    // Starts a load like Load does, but with no journal entry and no UI-thread check, as the SDK
    // does this on its own.
    void Reload() {
        {
            std::lock_guard g(_lock);
            if (_loaded || _loading) return;
            _loading = true;
        }
        ScheduleLoad(Settings().loadSeconds);
    }

    void Expire() {
        {
            std::lock_guard g(_lock);
            // Without a loaded ad there is nothing to expire. Otherwise the listener is not told
            // of the loss; it hears from the unit again when the new load ends.
            if (!_loaded) return;
            _loaded = false;
        }
        Reload();
    }

    bool Loaded() {
        std::lock_guard g(_lock);
        return _loaded;
    }
    int Shows() {
        std::lock_guard g(_lock);
        return _shows;
    }

  private:
    // Locks the State, so it must not be called by code that already holds that lock.
    bool Live() const {
        auto state = _state.lock();
        if (!state) return false;
        std::lock_guard g(state->lock);
        return !state->destroyed;
    }

    void ScheduleLoad(float seconds) {
        auto self = shared_from_this();
        SdkThread::PostAfter(seconds, [self] { self->FinishLoad(); });
    }

    void FinishLoad() {
        if (!Live()) return;
        const AdUnitSettings settings = Settings();
        std::shared_ptr<JavaProxy> listener;
        {
            std::lock_guard g(_lock);
            // The flags change before the listener is called, and the lock is dropped in between,
            // so the listener can cause a query that sees the new state.
            _loading = false;
            _loaded = settings.fill;
            listener = _listener;
        }
        const JavaArgs ad{JavaValue(std::shared_ptr<JavaInstance>(shared_from_this()))};
        if (settings.fill) {
            Invoke(listener, "onSuccess", ad);
            return;
        }
        Invoke(listener, "onFailure", ad);
        // No fill: the mediation tries again by itself.
        {
            std::lock_guard g(_lock);
            _loading = true;
        }
        // With fill off, a loadSeconds of 1 and a retrySeconds of 5, onFailure comes at about 1, 6
        // and 11 seconds, and so on until a fill or onDestroy. The loading flag set above makes
        // Load calls in between return early.
        ScheduleLoad(settings.retrySeconds);
    }

    std::weak_ptr<State> _state;
    NativeSdk::Ad _kind;
    std::mutex _lock;
    std::shared_ptr<JavaProxy> _listener;
    bool _loaded = false;
    bool _loading = false;
    int _shows = 0;
};

// An object with nothing but a class name; calls and field reads fall through to the JavaInstance
// defaults.
class Simple : public JavaInstance {
  public:
    explicit Simple(std::string name) : _name(std::move(name)) {}
    std::string ClassName() const override { return _name; }

  private:
    std::string _name;
};

class ConfigCenter : public JavaInstance {
  public:
    explicit ConfigCenter(std::weak_ptr<State> state) : _state(std::move(state)) {}
    std::string ClassName() const override { return "com.utility.config.ConfigCenter"; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        auto state = _state.lock();
        // The object can outlive its State once Install has replaced it; its calls then return
        // Java null.
        if (!state) return {};
        if (method == "setOnConfigCenterUpdateListener") {
            Note(*state, "ConfigCenter.setOnConfigCenterUpdateListener");
            auto listener = args.empty() ? nullptr : args[0].As<std::shared_ptr<JavaProxy>>();
            const SdkSettings s = PlatformSettings::Sdk();
            if (listener && s.configUpdate) {
                // Held weakly, so a pending update does not keep a replaced State alive.
                std::weak_ptr<State> weak = state;
                SdkThread::PostAfter(s.configUpdateSeconds, [weak, listener] {
                    auto st = weak.lock();
                    if (!st) return;
                    {
                        std::lock_guard g(st->lock);
                        if (st->destroyed) return;
                    }
                    Invoke(listener, "onConfigCenterUpdated", {});
                });
            }
            return {};
        }
        if (method == "getConfig") {
            Note(*state, "ConfigCenter.getConfig");
            const SdkSettings s = PlatformSettings::Sdk();
            const auto it = s.remoteConfig.find(JavaArgString(args, 0));
            // An unknown key gives Java null, which the game reads as "" when it asks for a
            // string.
            return it == s.remoteConfig.end() ? JavaValue() : JavaValue(it->second);
        }
        return JavaInstance::Call(method, args);
    }

  private:
    std::weak_ptr<State> _state;
};

class ConfigUtilityInstance : public JavaInstance {
  public:
    explicit ConfigUtilityInstance(std::weak_ptr<State> state) : _state(std::move(state)) {}
    std::string ClassName() const override { return "com.utility.ConfigUtility"; }
    JavaValue Call(std::string_view method, const JavaArgs& args) override {
        auto state = _state.lock();
        if (!state) return {};
        if (method == "initialize") {
            Note(*state, "ConfigUtility.initialize");
            std::lock_guard g(state->lock);
            // The configuration text is the third argument; UnitId later parses it when an ad is
            // shown.
            state->configText = JavaArgString(args, 2);
            return {};
        }
        if (method == "getConfigCenter") {
            Note(*state, "ConfigUtility.getConfigCenter");
            std::lock_guard g(state->lock);
            return JavaValue(state->configCenter);
        }
        if (method == "checkConfigUD") {
            Note(*state, "ConfigUtility.checkConfigUD");
            return PlatformSettings::Sdk().checkConfigUD;
        }
        return JavaInstance::Call(method, args);
    }

  private:
    std::weak_ptr<State> _state;
};

class ConfigUtilityClass : public JavaClassImpl {
  public:
    JavaValue CallStatic(std::string_view method, const JavaArgs& args) override {
        // Looked up on each call, so the registered class follows a new Install, while objects
        // handed out earlier stay tied to their old State.
        auto state = St();
        if (method == "getInstance") {
            Note(*state, "ConfigUtility.getInstance");
            std::lock_guard g(state->lock);
            return JavaValue(state->instance);
        }
        return JavaClassImpl::CallStatic(method, args);
    }
};

// Routes the static ad calls by name. Lifecycle and setup calls are handled here, while loading,
// querying and showing go to the ad units, which write the journal entry and check the thread
// themselves.
class AdManagerClass : public JavaClassImpl {
  public:
    JavaValue CallStatic(std::string_view method, const JavaArgs& args) override {
        auto state = St();
        const std::string call = "AdManager." + std::string(method);
        if (method == "addTestDevices") {
            Note(*state, call);
            std::lock_guard g(state->lock);
            state->testDevices.push_back(JavaArgString(args, 0));
            return {};
        }
        if (method == "setAdjustEnabled" || method == "setFirebaseEnabled" ||
            method == "setPreferedBannerSize") {
            Note(*state, call);
            return {};
        }
        if (method == "getSuggestBannerAdHeight") {
            Note(*state, call);
            return 0;
        }
        if (method == "setMediationInitListener") {
            Note(*state, call);
            RequireUiThread(call);
            auto listener = args.empty() ? nullptr : args[0].As<std::shared_ptr<JavaProxy>>();
            const SdkSettings s = PlatformSettings::Sdk();
            // With no listener or with mediationInit off, the call is journaled and no callback
            // follows.
            if (listener && s.mediationInit) {
                std::weak_ptr<State> weak = state;
                SdkThread::PostAfter(s.mediationInitSeconds, [weak, listener] {
                    auto st = weak.lock();
                    if (!st) return;
                    {
                        std::lock_guard g(st->lock);
                        if (st->destroyed) return;
                    }
                    Invoke(listener, "onMediationInitialized", {});
                });
            }
            return {};
        }
        if (method == "onCreate" || method == "onStart" || method == "onResume" || method == "onPause" ||
            method == "onStop" || method == "onDestroy") {
            Note(*state, call);
            RequireUiThread(call);
            std::lock_guard g(state->lock);
            if (method == "onCreate") {
                ++state->creations;
                // A new activity revives the same State: the journal, the ad units and their load
                // state carry over. The start, resume, pause and stop calls leave nothing but
                // their journal entry.
                state->destroyed = false;
            }
            if (method == "onDestroy") state->destroyed = true;
            return {};
        }
        if (method == "getInterstitialAd") {
            Note(*state, call);
            RequireUiThread(call);
            std::lock_guard g(state->lock);
            // Only the "inter" placement exists; other names get Java null.
            if (JavaArgString(args, 0) != "inter") return {};
            return JavaValue(std::shared_ptr<JavaInstance>(state->interstitial));
        }
        if (method == "loadRewardAd") {
            state->rewarded->Load(args.empty() ? nullptr : args[0].As<std::shared_ptr<JavaProxy>>(), call);
            return {};
        }
        if (method == "isRewardAdLoaded") return state->rewarded->IsLoaded(call);
        if (method == "showReward") return state->rewarded->Show(call);
        if (method == "showInterAd") {
            if (JavaArgString(args, 0) != "inter") {
                // Noted here because this path does not reach Show, which otherwise writes the
                // entry.
                Note(*state, call);
                return false;
            }
            return state->interstitial->Show(call);
        }
        if (method == "onOritationChange") {
            Note(*state, call);
            RequireUiThread(call);
            std::lock_guard g(state->lock);
            // A call without an argument is recorded as orientation 0.
            state->orientations.push_back(args.empty() ? 0 : args[0].As<int>());
            return {};
        }
        return JavaClassImpl::CallStatic(method, args);
    }
};

// Supports construction only; the reporter it returns is a Simple with no methods of its own.
class FirebaseReporterClass : public JavaClassImpl {
  public:
    std::shared_ptr<JavaInstance> Construct(const JavaArgs&) override {
        Note(*St(), "FirebaseReporter.<init>");
        return std::make_shared<Simple>("com.utility.firebase.report.FirebaseReporter");
    }
};

class AdStatisticDataClass : public JavaClassImpl {
  public:
    JavaValue CallStatic(std::string_view method, const JavaArgs& args) override {
        if (method != "applyData") return JavaClassImpl::CallStatic(method, args);
        Note(*St(), "AdStatisticData.applyData");
        RequireUiThread("AdStatisticData.applyData");
        return {};
    }
};

}  // namespace

void NativeSdk::Install() {
    // The State is filled completely before it becomes current, so a caller that gets it from St
    // also finds its ad units.
    auto state = std::make_shared<State>();
    state->interstitial = std::make_shared<AdUnit>(state, Ad::Interstitial);
    state->rewarded = std::make_shared<AdUnit>(state, Ad::Rewarded);
    state->instance = std::make_shared<ConfigUtilityInstance>(state);
    state->configCenter = std::make_shared<ConfigCenter>(state);
    {
        std::lock_guard g(CurrentLock());
        // Drops the previous State. Work still pending for it finds its weak pointer expired and
        // ends without calling a listener, unless a running call still holds that State.
        Current() = state;
    }
    JavaVM::RegisterClass("com.utility.ConfigUtility", std::make_shared<ConfigUtilityClass>());
    JavaVM::RegisterClass("com.utility.ad.AdManager", std::make_shared<AdManagerClass>());
    JavaVM::RegisterClass("com.utility.firebase.report.FirebaseReporter",
                          std::make_shared<FirebaseReporterClass>());
    JavaVM::RegisterClass("com.adstatics.AdStatisticData", std::make_shared<AdStatisticDataClass>());
}

std::vector<std::string> NativeSdk::Journal() {
    auto s = St();
    std::lock_guard g(s->lock);
    return s->journal;
}

int NativeSdk::Count(const std::string& entry) {
    const auto j = Journal();
    // Matches whole entries, thread prefix included: "AdManager.onCreate" without its prefix
    // counts 0.
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

std::string NativeSdk::ConfigText() {
    auto s = St();
    std::lock_guard g(s->lock);
    return s->configText;
}

std::vector<std::string> NativeSdk::TestDevices() {
    auto s = St();
    std::lock_guard g(s->lock);
    return s->testDevices;
}

std::vector<int> NativeSdk::Orientations() {
    auto s = St();
    std::lock_guard g(s->lock);
    return s->orientations;
}

int NativeSdk::Creations() {
    auto s = St();
    std::lock_guard g(s->lock);
    return s->creations;
}

bool NativeSdk::Destroyed() {
    auto s = St();
    std::lock_guard g(s->lock);
    return s->destroyed;
}

bool NativeSdk::IsLoaded(Ad ad) {
    auto s = St();
    // Reads the flag directly, so unlike the game's own query it leaves no journal entry, needs no
    // UI thread and ignores queryFails.
    return (ad == Ad::Interstitial ? s->interstitial : s->rewarded)->Loaded();
}

// Counts the shows that were granted; refused ones are not included.
int NativeSdk::Shows(Ad ad) {
    auto s = St();
    return (ad == Ad::Interstitial ? s->interstitial : s->rewarded)->Shows();
}

void NativeSdk::Expire(Ad ad) {
    auto s = St();
    (ad == Ad::Interstitial ? s->interstitial : s->rewarded)->Expire();
}

}  // namespace platform
