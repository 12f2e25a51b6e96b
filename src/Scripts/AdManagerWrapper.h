#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Scripts/AdEvent.h"
#include "Scripts/AdType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/DateTime.h"

class ADManager;

// The one game-wide entry to advertising: readiness, the outcome callbacks features register, the
// shows, the 30-s gap between interstitials and the counters in the player record. The SDK reports
// on its own thread; interstitial and rewarded-video outcomes reach the callbacks on the game loop.
class AdManagerWrapper : public engine::Component {
  public:
    struct Events {
        AdEvent bannerOnSucess, bannerOnFailure;
        AdEvent FSOnSucess, FSOnFailure, FSOnDismiss, FSOnShow;
        AdEvent VideoOnSucess, VideoOnFailure, VideoOnDismiss, VideoOnFinished;
    };

    AdManagerWrapper();
    ~AdManagerWrapper() override;

    engine::Ref<ADManager> adManager;
    static AdManagerWrapper* Instance;
    int FSToken = 0;
    engine::DateTime lastShowTime;
    bool runNormalAds = true;
    static constexpr float timeLimit = 30.0f;

  private:
    // Shared with the relays on the SDK's thread, so they never outlive what they read.
    std::shared_ptr<Events> _events;

  public:
    AdEvent& bannerOnSucessEvent;
    AdEvent& bannerOnFailureEvent;
    AdEvent& FSOnSucessEvent;
    AdEvent& FSOnFailureEvent;
    AdEvent& FSOnDismissEvent;
    AdEvent& FSOnShowEvent;
    AdEvent& VideoOnSucessEvent;
    AdEvent& VideoOnFailureEvent;
    AdEvent& VideoOnDismissEvent;
    AdEvent& VideoOnFinishedEvent;

    // Blocks until the SDK answered on the UI thread; false at once while the ads are not created.
    bool CheckIfAdLoaded(AdType type);
    void SetVideoAdCallBack(bool addOrRemove, const AdAction& onSuccess, const AdAction& onFailure,
                            const AdAction& onDismiss, const AdAction& onFinishedWithReward);
    void SetFullScreenAdCallBack(bool addOrRemove, const AdAction& onSuccess, const AdAction& onFailure,
                                 const AdAction& onDismiss, const AdAction& onShow);
    void SetBannerAdCallBack(bool addOrRemove, const AdAction& onSuccess, const AdAction& onFailure);
    void CleanVideoAdCallBack();
    void CleanFullScreenAdCallBack();
    // Counts the request, then asks the SDK to show; the outcome comes only through the video events.
    void ShowVideo(bool runNormalAds);
    // Shows an interstitial only when the gap allows it.
    void ShowFS();
    // True, restarting the gap, when more than timeLimit seconds have passed since it last started.
    bool CheckAndUpdateTimer();
    void LoadRewardVideo();
    void LoadInterstitial();
    void SetFSToken(int newToken);
    void ToggleNormalAdLock(bool toggle);
    void ToggleBanner(bool toggle);

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<std::function<void()>> _unsubscribe;
    bool _claimed = false;
};
