/*
 * Reports the end of the mediation's start-up to C++ handlers; the one ConfigUtilityClient adds
 * sets maxFinished, one of the two flags its start-up waits for.
 */
#pragma once

#include "ConfigUtility/Common/AdEventArgs.h"
#include "platform/java/Java.h"

// Implements "com.utility.ad.MediationInitializeListener"; called on the SDK's thread.
class MediationInitializeListener : public platform::JavaProxy {
  public:
    MediationInitializeListener() : platform::JavaProxy("com.utility.ad.MediationInitializeListener") {}

    ConfigUtility::AdEventHandler OnMediationInitialized;

    platform::JavaValue Invoke(std::string_view method, const platform::JavaArgs& args) override;
};
