/*
 * Hands out one object per API key and records connects, deep link requests and event names in a
 * single shared state. The objects carry no data of their own, so the counts and events are totals
 * over all keys. A deferred deep link travels from the settings through the SDK thread to the game
 * loop, where the callback runs.
 */
#include "platform/sdk/Attribution.h"

#include <mutex>

#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"
#include "platform/PlatformSettings.h"
#include "platform/Threads.h"

namespace platform {

namespace {

struct State {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<Attribution>> instances;
    int connects = 0;
    int requests = 0;
    std::vector<std::string> events;
};

State& S() {
    static State* s = new State();
    return *s;
}

const engine::StaticReset::Registrar s_reset{[] { Attribution::Reset(); }};

}  // namespace

std::shared_ptr<Attribution> Attribution::getInstance(const std::string& apiKey) {
    std::lock_guard g(S().lock);
    // The first request for a key adds an empty slot, filled on the next line; later requests
    // return the same object.
    auto& instance = S().instances[apiKey];
    if (!instance) instance = std::make_shared<Attribution>();
    return instance;
}

void Attribution::Connect() {
    {
        std::lock_guard g(S().lock);
        ++S().connects;
    }
    engine::Log::Info("Attribution: connected");
}

void Attribution::GetDeferredDeeplink(std::function<void(const DeepLink&)> callback) {
    {
        std::lock_guard g(S().lock);
        ++S().requests;
    }
    const SdkSettings s = PlatformSettings::Sdk();
    // The request is already counted here, but with no link due or an empty callback nothing is
    // posted and no answer follows.
    if (!s.deepLinkArrives || !callback) return;
    const DeepLink link = s.deepLink;
    // The service answers from its own thread; the plugin hands the answer to the game loop.
    SdkThread::PostAfter(s.deepLinkSeconds,
                         [callback, link] { GameLoop::Post([callback, link] { callback(link); }); });
}

void Attribution::SendEvent(const std::string& name) {
    std::lock_guard g(S().lock);
    S().events.push_back(name);
}

int Attribution::Connects() {
    std::lock_guard g(S().lock);
    return S().connects;
}

int Attribution::DeepLinkRequests() {
    std::lock_guard g(S().lock);
    return S().requests;
}

std::vector<std::string> Attribution::Events() {
    std::lock_guard g(S().lock);
    return S().events;
}

std::vector<std::string> Attribution::Keys() {
    std::lock_guard g(S().lock);
    std::vector<std::string> keys;
    // The map is ordered, so the keys come out sorted rather than in the order they were first
    // used.
    for (const auto& [key, instance] : S().instances)
        keys.push_back(key);
    return keys;
}

void Attribution::Reset() {
    std::lock_guard g(S().lock);
    // Callers may still hold old objects, which keep working; the next getInstance for that key
    // makes a new one.
    S().instances.clear();
    S().connects = 0;
    S().requests = 0;
    S().events.clear();
}

}  // namespace platform
