/*
 * Appends event tokens to a list under a mutex; Tracked returns a copy, and Reset, also registered
 * as a static reset, empties it.
 */
#include "platform/sdk/EventTracking.h"

#include <mutex>

#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"

namespace platform {

namespace {

struct State {
    std::mutex lock;
    std::vector<std::string> tracked;
};

State& S() {
    static State* s = new State();
    return *s;
}

const engine::StaticReset::Registrar s_reset{[] { EventTracking::Reset(); }};

}  // namespace

void EventTracking::TrackEvent(const std::string& token) {
    {
        std::lock_guard g(S().lock);
        S().tracked.push_back(token);
    }
    // Logged after the lock is released, so logging does not hold up other threads.
    engine::Log::Info("Event tracking: event sent");
}

std::vector<std::string> EventTracking::Tracked() {
    std::lock_guard g(S().lock);
    return S().tracked;
}

void EventTracking::Reset() {
    std::lock_guard g(S().lock);
    S().tracked.clear();
}

}  // namespace platform
