/*
 * Turns the configuration centre's one callback into the OnConfigCenterUpdated event, which
 * carries no data; other method names go on to JavaProxy.
 */
#include "ConfigUtility/Platforms/Android/ConfigCenterUpdateListener.h"

#include "engine/util/Log.h"

platform::JavaValue ConfigCenterUpdateListener::Invoke(std::string_view method,
                                                       const platform::JavaArgs& args) {
    if (method != "onConfigCenterUpdated") return JavaProxy::Invoke(method, args);
    engine::Log::Info("config center update successful");
    OnConfigCenterUpdated.Invoke(this, ConfigUtility::EventArgs{});
    return {};
}
