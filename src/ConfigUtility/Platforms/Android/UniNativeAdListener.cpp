/*
 * Turns the SDK's Java callbacks, told apart by method name, into C++ events raised with Sender()
 * as their source; a name it does not handle goes on to JavaProxy.
 */
#include "ConfigUtility/Platforms/Android/UniNativeAdListener.h"

namespace ConfigUtility {

platform::JavaValue UniNativeAdListener::Invoke(std::string_view method, const platform::JavaArgs& args) {
    if (method == "onSuccess") {
        _OnSuccess.Invoke(Sender(), EventArgs{});
    } else if (method == "onFailure") {
        // The message is the second Java argument, read only when somebody listens.
        if (_OnFailure.HasListeners()) {
            AdErrorEventArgs e;
            e.ErrorMsg = platform::JavaArgString(args, 1);
            _OnFailure.Invoke(Sender(), e);
        }
    } else if (method == "onClick") {
        _OnClick.Invoke(Sender(), EventArgs{});
    } else if (method == "onShow") {
        _OnShow.Invoke(Sender(), EventArgs{});
    } else if (method == "onMediaDownloaded") {
        _OnMediaDownloaded.Invoke(Sender(), EventArgs{});
    } else {
        return JavaProxy::Invoke(method, args);
    }
    return {};
}

}  // namespace ConfigUtility
