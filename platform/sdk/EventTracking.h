#pragma once

#include <string>
#include <vector>

namespace platform {

// Stand-in for the event-tracking attribution service: an event is created from its token and
// handed to the service's track call. Tokens are never logged.
class EventTracking {
  public:
    static void TrackEvent(const std::string& token);
    // The tokens tracked since the engine started, in order.
    static std::vector<std::string> Tracked();
    static void Reset();
};

}  // namespace platform
