/*
 * Turns the SDK's banner callbacks into events: the method name picks the handler, the arguments
 * are dropped, and an unknown name goes to JavaProxy, whose result is returned.
 */
#include "ConfigUtility/Platforms/Android/BannerAdListener.h"

#include "engine/util/Log.h"

namespace ConfigUtility {

platform::JavaValue BannerAdListener::Invoke(std::string_view method, const platform::JavaArgs& args) {
    if (method == "onSuccess") {
        engine::Log::Info("banner ad loaded");
        _OnSuccess.Invoke(Sender(), EventArgs{});
    } else if (method == "onFailure") {
        _OnFailure.Invoke(Sender(), EventArgs{});
    } else if (method == "onClick") {
        _OnClick.Invoke(Sender(), EventArgs{});
    } else {
        return JavaProxy::Invoke(method, args);
    }
    return {};
}

}  // namespace ConfigUtility
