/*
 * Carries configuration updates from Java to C++: ConfigUtilityClient adds its handler before it
 * registers the proxy, and the handler then runs inside Invoke, on the calling thread.
 */
#pragma once

#include "ConfigUtility/Common/AdEventArgs.h"
#include "platform/java/Java.h"

// Implements "com.utility.config.ConfigCenter$OnConfigCenterUpdateListener"; called on the SDK's thread.
class ConfigCenterUpdateListener : public platform::JavaProxy {
  public:
    ConfigCenterUpdateListener()
        : platform::JavaProxy("com.utility.config.ConfigCenter$OnConfigCenterUpdateListener") {}

    ConfigUtility::AdEventHandler OnConfigCenterUpdated;

    platform::JavaValue Invoke(std::string_view method, const platform::JavaArgs& args) override;
};
