/*
 * Connects the SDK client's listeners to the game's own callback lists and gates the requests to
 * show ads. Start subscribes one relay per listener event: interstitial and rewarded-video relays
 * queue a zero-delay call, banner relays run their callbacks at once. Features add and remove
 * callbacks through the Set and Clean methods, and the lists live in a shared block that the
 * relays hold only weakly. Awake has to claim the single instance before Start does anything, and
 * OnDestroy undoes the subscriptions.
 */
#include "Scripts/AdManagerWrapper.h"

#include "DelayManager.h"
#include "Scripts/ADManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "mScript/PlayerData/PlayerStatusData.h"

AdManagerWrapper* AdManagerWrapper::Instance = nullptr;

namespace {

const engine::StaticReset::Registrar s_reset{[] { AdManagerWrapper::ResetStatics(); }};

// A null action is skipped both ways, so callers pass nullptr for the outcomes they do not follow.
void SetCallback(AdEvent& event, bool add, const AdAction& action) {
    if (!action) return;
    if (add)
        event.Add(action);
    else
        event.Remove(action);
}

// Relays a listener event to the facade event on the game loop: a zero-delay call that runs the
// callbacks the event holds when it runs.
template <class Listener, class Getter>
std::function<void()> Relay(const std::shared_ptr<Listener>& listener, Getter getEvent,
                            const std::shared_ptr<AdManagerWrapper::Events>& events,
                            AdEvent AdManagerWrapper::Events::*target) {
    auto& source = ((*listener).*getEvent)();
    // The listener keeps the lambda, so a strong pointer here would keep the events alive after
    // the wrapper. With a weak one a late SDK report finds nothing and returns.
    std::weak_ptr<AdManagerWrapper::Events> weak = events;
    const auto id = source.Add([weak, target](const void*, const ConfigUtility::EventArgs&) {
        auto state = weak.lock();
        // Avoids queuing a call nobody would receive. The list is read again when the queued call
        // runs, so a callback removed in between is not run.
        if (!state || !((*state).*target).HasCallbacks()) return;
        // The queued call holds the events strongly, so they still exist when it runs even if the
        // wrapper has been destroyed meanwhile.
        DelayManager::DelayCallBack(0.0f, [state, target] { ((*state).*target).Invoke(); });
    });
    // Holding the listener keeps it alive until the unsubscribing is done, even if the client has
    // let go of it.
    return [listener, getEvent, id] { ((*listener).*getEvent)().Remove(id); };
}

// Banner events are invoked straight on the SDK's thread.
template <class Listener, class Getter>
std::function<void()> DirectRelay(const std::shared_ptr<Listener>& listener, Getter getEvent,
                                  const std::shared_ptr<AdManagerWrapper::Events>& events,
                                  AdEvent AdManagerWrapper::Events::*target) {
    auto& source = ((*listener).*getEvent)();
    std::weak_ptr<AdManagerWrapper::Events> weak = events;
    const auto id = source.Add([weak, target](const void*, const ConfigUtility::EventArgs&) {
        // Nothing is queued, so a banner callback must be fit to run off the game thread.
        if (auto state = weak.lock()) ((*state).*target).Invoke();
    });
    return [listener, getEvent, id] { ((*listener).*getEvent)().Remove(id); };
}

}  // namespace

// The references bind to members of _events, which works because _events is declared before them
// and so is built first. They stay valid only while _events keeps pointing to the same block.
AdManagerWrapper::AdManagerWrapper()
    : _events(std::make_shared<Events>()),
      bannerOnSucessEvent(_events->bannerOnSucess),
      bannerOnFailureEvent(_events->bannerOnFailure),
      FSOnSucessEvent(_events->FSOnSucess),
      FSOnFailureEvent(_events->FSOnFailure),
      FSOnDismissEvent(_events->FSOnDismiss),
      FSOnShowEvent(_events->FSOnShow),
      VideoOnSucessEvent(_events->VideoOnSucess),
      VideoOnFailureEvent(_events->VideoOnFailure),
      VideoOnDismissEvent(_events->VideoOnDismiss),
      VideoOnFinishedEvent(_events->VideoOnFinished) {}

AdManagerWrapper::~AdManagerWrapper() = default;

void AdManagerWrapper::ResetStatics() {
    Instance = nullptr;
}

void AdManagerWrapper::Awake() {
    // A second copy destroys itself and leaves _claimed false, so its Start adds no relays and
    // each SDK event still reaches the callbacks once.
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate AdManagerWrapper");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    _claimed = true;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void AdManagerWrapper::Start() {
    if (!_claimed) return;
    // The gap is counted from here, so ShowFS shows nothing during the first 30 seconds.
    lastShowTime = engine::Clock::Now();
    ConfigUtility::IConfigUtilityClient* client = adManager ? adManager->configclient.get() : nullptr;
    // ADManager creates the client in its Awake, which has to have run by now, because this is the
    // only place where relays are added.
    if (client != nullptr) {
        using Banner = ConfigUtility::IBannerAdListener;
        using Inter = ConfigUtility::IInterstitialAdListener;
        using Video = ConfigUtility::IRewardVideoAdListener;
        if (auto banner = client->bannerListener) {
            _unsubscribe.push_back(DirectRelay(banner, &Banner::OnSuccess, _events, &Events::bannerOnSucess));
            _unsubscribe.push_back(
                DirectRelay(banner, &Banner::OnFailure, _events, &Events::bannerOnFailure));
        }
        if (auto inter = client->interadListener) {
            _unsubscribe.push_back(Relay(inter, &Inter::OnSuccess, _events, &Events::FSOnSucess));
            _unsubscribe.push_back(Relay(inter, &Inter::OnFailure, _events, &Events::FSOnFailure));
            _unsubscribe.push_back(Relay(inter, &Inter::OnDismiss, _events, &Events::FSOnDismiss));
            _unsubscribe.push_back(Relay(inter, &Inter::OnShow, _events, &Events::FSOnShow));
        }
        if (auto video = client->rewardListener) {
            _unsubscribe.push_back(Relay(video, &Video::OnSuccess, _events, &Events::VideoOnSucess));
            _unsubscribe.push_back(Relay(video, &Video::OnFailure, _events, &Events::VideoOnFailure));
            _unsubscribe.push_back(Relay(video, &Video::OnDismiss, _events, &Events::VideoOnDismiss));
            _unsubscribe.push_back(
                Relay(video, &Video::OnFinishWithReward, _events, &Events::VideoOnFinished));
        }
    }
    // Asked for after the relays are in place, so that a quick answer still reaches the callbacks.
    LoadRewardVideo();
}

void AdManagerWrapper::OnDestroy() {
    // On a duplicate the list is empty and the static pointer names another object, so nothing of
    // the real instance is touched.
    for (auto& unsubscribe : _unsubscribe)
        unsubscribe();
    _unsubscribe.clear();
    if (Instance == this) Instance = nullptr;
}

bool AdManagerWrapper::CheckIfAdLoaded(AdType type) {
    ConfigUtility::IConfigUtilityClient* client = adManager ? adManager->configclient.get() : nullptr;
    if (client == nullptr) return false;
    switch (type) {
        case AdType::BANNER:
            return client->IsBannerLoaded();
        case AdType::FULLSCREEN:
            return client->IsInterstitialLoaded(0);
        case AdType::VIDEO:
            return client->IsRewardLoaded();
    }
    return false;
}

// One flag adds or removes all four. Removal goes by AdAction equality: a fresh AdAction(this,
// &T::Fn) matches the one added, a lambda only matches its own copies.
void AdManagerWrapper::SetVideoAdCallBack(bool addOrRemove, const AdAction& onSuccess,
                                          const AdAction& onFailure, const AdAction& onDismiss,
                                          const AdAction& onFinishedWithReward) {
    SetCallback(VideoOnSucessEvent, addOrRemove, onSuccess);
    SetCallback(VideoOnFailureEvent, addOrRemove, onFailure);
    SetCallback(VideoOnDismissEvent, addOrRemove, onDismiss);
    SetCallback(VideoOnFinishedEvent, addOrRemove, onFinishedWithReward);
}

void AdManagerWrapper::SetFullScreenAdCallBack(bool addOrRemove, const AdAction& onSuccess,
                                               const AdAction& onFailure, const AdAction& onDismiss,
                                               const AdAction& onShow) {
    SetCallback(FSOnSucessEvent, addOrRemove, onSuccess);
    SetCallback(FSOnFailureEvent, addOrRemove, onFailure);
    SetCallback(FSOnDismissEvent, addOrRemove, onDismiss);
    SetCallback(FSOnShowEvent, addOrRemove, onShow);
}

void AdManagerWrapper::SetBannerAdCallBack(bool addOrRemove, const AdAction& onSuccess,
                                           const AdAction& onFailure) {
    SetCallback(bannerOnSucessEvent, addOrRemove, onSuccess);
    SetCallback(bannerOnFailureEvent, addOrRemove, onFailure);
}

// Drops the callbacks of every feature, not just the caller's. The relays stay subscribed, so
// callbacks added later still work.
void AdManagerWrapper::CleanVideoAdCallBack() {
    VideoOnSucessEvent.Clear();
    VideoOnFailureEvent.Clear();
    VideoOnDismissEvent.Clear();
    VideoOnFinishedEvent.Clear();
}

void AdManagerWrapper::CleanFullScreenAdCallBack() {
    FSOnSucessEvent.Clear();
    FSOnFailureEvent.Clear();
    FSOnDismissEvent.Clear();
    FSOnShowEvent.Clear();
}

void AdManagerWrapper::ShowVideo(bool runNormalAdsArg) {
    (void)runNormalAdsArg;
    if (PlayerStatusData::Instance != nullptr) ++PlayerStatusData::Instance->videoAdCount;
    if (adManager && adManager->configclient) adManager->configclient->ShowRewardAd();
}

void AdManagerWrapper::ShowFS() {
    // The gap restarts here, before the SDK is asked, so a show that then fails has still used up
    // the 30 seconds.
    if (!CheckAndUpdateTimer()) return;
    if (PlayerStatusData::Instance != nullptr) ++PlayerStatusData::Instance->interAdCount;
    if (adManager && adManager->configclient) adManager->configclient->ShowInterstitial(0);
}

bool AdManagerWrapper::CheckAndUpdateTimer() {
    const engine::DateTime now = engine::Clock::Now();
    const double elapsed = (now - lastShowTime).TotalSeconds();
    // Strictly greater: 30.0 s after the last start is refused, 30.1 s is allowed. A refusal
    // leaves the start time alone, so repeated tries do not lengthen the gap.
    if (elapsed > timeLimit) {
        lastShowTime = now;
        return true;
    }
    return false;
}

void AdManagerWrapper::LoadRewardVideo() {
    if (adManager && adManager->configclient) adManager->configclient->LoadRewardVideo();
}

void AdManagerWrapper::LoadInterstitial() {
    if (adManager && adManager->configclient) adManager->configclient->LoadInterstitial();
}

void AdManagerWrapper::SetFSToken(int newToken) {
    // A negative token is ignored and the old value stays.
    if (newToken >= 0) FSToken = newToken;
}

void AdManagerWrapper::ToggleNormalAdLock(bool toggle) {
    // The flag and the banner move together: true shows the banner, false hides it.
    runNormalAds = toggle;
    ToggleBanner(toggle);
}

void AdManagerWrapper::ToggleBanner(bool toggle) {
    if (adManager && adManager->configclient) adManager->configclient->SetBannerVisibility(toggle);
}
