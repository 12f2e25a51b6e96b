#pragma once

#include <functional>
#include <string>

namespace platform {

// Stand-in for the app-services SDK: the dependency check completes on the SDK's own thread with
// the status from SdkSettings ("Available" or another status name).
class AppServices {
  public:
    static void CheckAndFixDependenciesAsync(std::function<void(const std::string& status)> completion);
    // The default app instance; empty until a check found the dependencies available.
    static std::string DefaultInstance();
    static void Reset();
};

}  // namespace platform
