/*
 * Turns the mediation's one callback into the OnMediationInitialized event; any other method name
 * goes to JavaProxy, whose result is returned to the caller.
 */
#include "ConfigUtility/Platforms/Android/MediationInitializeListener.h"

#include "engine/util/Log.h"

platform::JavaValue MediationInitializeListener::Invoke(std::string_view method,
                                                        const platform::JavaArgs& args) {
    if (method != "onMediationInitialized") return JavaProxy::Invoke(method, args);
    engine::Log::Info("Mediation Initialized");
    OnMediationInitialized.Invoke(this, ConfigUtility::EventArgs{});
    return {};
}
