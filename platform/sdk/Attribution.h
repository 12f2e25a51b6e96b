#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Stand-in for the install-attribution service: one instance per API key, a connect call, the
// deferred deep link (from SdkSettings, delivered on the game loop after its delay) and events by
// name. The key and the link's fields are never logged.
class Attribution {
  public:
    using DeepLink = std::map<std::string, std::string>;

    static std::shared_ptr<Attribution> getInstance(const std::string& apiKey);

    void Connect();
    void GetDeferredDeeplink(std::function<void(const DeepLink&)> callback);
    void SendEvent(const std::string& name);

    // What the service was asked since the engine started.
    static int Connects();
    static int DeepLinkRequests();
    static std::vector<std::string> Events();
    static std::vector<std::string> Keys();
    static void Reset();
};

}  // namespace platform
