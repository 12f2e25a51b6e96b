/*
 * Turns the SDK's rewarded-ad callbacks into events on the calling thread; of the known methods
 * only onShow uses its arguments, and an unknown name goes on to JavaProxy.
 */
#include "ConfigUtility/Platforms/Android/RewardVideoAdListener.h"

#include "engine/util/Log.h"

namespace ConfigUtility {

platform::JavaValue RewardVideoAdListener::Invoke(std::string_view method, const platform::JavaArgs& args) {
    if (method == "onSuccess") {
        engine::Log::Info("reward ad loaded");
        _OnSuccess.Invoke(Sender(), EventArgs{});
    } else if (method == "onFailure") {
        engine::Log::Info("reward ad failed to load");
        _OnFailure.Invoke(Sender(), EventArgs{});
    } else if (method == "onShow") {
        // Skips reading the arguments when nobody would receive the event.
        if (_OnShow.HasListeners()) {
            AdLoadedEventArgs e;
            // Takes the source from index 1 and the id from index 2; index 0 is not read.
            e.Source = platform::JavaArgString(args, 1);
            e.Id = platform::JavaArgString(args, 2);
            _OnShow.Invoke(Sender(), e);
        }
    } else if (method == "onFinishWithReward") {
        _OnFinishWithReward.Invoke(Sender(), EventArgs{});
    } else if (method == "onClick") {
        _OnClick.Invoke(Sender(), EventArgs{});
    } else if (method == "onDismiss") {
        _OnDismiss.Invoke(Sender(), EventArgs{});
    } else {
        return JavaProxy::Invoke(method, args);
    }
    return {};
}

}  // namespace ConfigUtility
