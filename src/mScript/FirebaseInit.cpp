#include "mScript/FirebaseInit.h"

#include "engine/util/Log.h"
#include "platform/sdk/AppServices.h"

void FirebaseInit::Awake() {
    // The completion may come from another thread: it only logs and reads the default instance.
    platform::AppServices::CheckAndFixDependenciesAsync([](const std::string& status) {
        if (status == "Available") {
            const std::string app = platform::AppServices::DefaultInstance();
            engine::Log::Info("App services ready: " + app);
            return;
        }
        engine::Log::Error("Could not resolve all app-services dependencies: " + status);
    });
}
