#pragma once

#include <string>
#include <vector>

namespace platform {

// Stand-in for the native update checker under the Java package "com.inhouse.updatechecker".
// Type, interval, texts and the waiting reward come from SdkSettings; a consumed reward is kept in
// the persistent folder, as the real checker keeps it. After init it sends "OnConfigLoad" (or
// "OnConfigFailure") to the scene object "UpdateChecker" from the SDK's thread.
class UpdateCheckerSdk {
  public:
    static constexpr const char* kClass = "com.inhouse.updatechecker.UpdateCheckerBridge";

    static void Install();
    // "Class.method(args)" of every call, in order.
    static std::vector<std::string> Journal();
    static bool RewardConsumed();
};

}  // namespace platform
