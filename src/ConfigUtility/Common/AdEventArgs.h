#pragma once

#include <string>

#include "engine/core/Event.h"

namespace ConfigUtility {

// Arguments of the listeners' events; empty unless an event says otherwise.
struct EventArgs {
    virtual ~EventArgs() = default;
};

struct AdLoadedEventArgs : EventArgs {
    std::string Source;
    std::string Id;
};

struct AdErrorEventArgs : EventArgs {
    std::string ErrorMsg;
};

// A listener event: handlers take (sender, arguments). Raised on the SDK's thread, so adding,
// removing and raising are safe from any thread.
using AdEventHandler = engine::ConcurrentEvent<const void*, const EventArgs&>;

}  // namespace ConfigUtility
