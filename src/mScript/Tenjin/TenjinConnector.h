#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace platform {
class Attribution;
}

// Connects the game to the install-attribution service at most once per run: on an install's first
// run, when the deferred deep link names a new advertising network, or when the remote switch
// "logtenjin" asks for it. Fetches the deferred deep link on a few early days of the install.
class TenjinConnector : public engine::Component {
  public:
    static constexpr const char* connectRecord = "tenjin_connect";
    static constexpr const char* total_get_deep_link = "total_get_deep_link";
    static constexpr const char* last_get_deep_link_time = "last_get_deep_link_time";

    // The service's API key: a setting of the build.
    static std::string apikey();

    bool isConnect = false;
    bool connectSended = false;

    void checkIfNeedConnect(const std::string& ad_network);
    void TenjinConnect();
    bool IsConnect();
    void DeferredDeeplinkCallback(const std::map<std::string, std::string>& data);
    void SendTestEvent();

  protected:
    void Start() override;

  private:
    std::shared_ptr<platform::Attribution> _instance;
};
