/*
 * Answers a dependency check after a delay with the status from the settings, and records the
 * default instance name when that status is "Available".
 */
#include "platform/sdk/AppServices.h"

#include <mutex>

#include "engine/core/StaticReset.h"
#include "platform/PlatformSettings.h"
#include "platform/Threads.h"

namespace platform {

namespace {

struct State {
    std::mutex lock;
    std::string instance;
};

State& S() {
    // Never deleted, so a late SDK-thread callback still finds the mutex while the process exits.
    static State* s = new State();
    return *s;
}

const engine::StaticReset::Registrar s_reset{[] { AppServices::Reset(); }};

}  // namespace

void AppServices::CheckAndFixDependenciesAsync(std::function<void(const std::string& status)> completion) {
    const SdkSettings s = PlatformSettings::Sdk();
    const std::string status = s.appServicesStatus;
    SdkThread::PostAfter(s.appServicesSeconds, [status, completion] {
        if (status == "Available") {
            std::lock_guard g(S().lock);
            S().instance = "[DEFAULT]";
        }
        // The lock is already released and the name stored, so the completion can call
        // DefaultInstance without deadlocking.
        if (completion) completion(status);
    });
}

std::string AppServices::DefaultInstance() {
    std::lock_guard g(S().lock);
    return S().instance;
}

void AppServices::Reset() {
    std::lock_guard g(S().lock);
    S().instance.clear();
}

}  // namespace platform
