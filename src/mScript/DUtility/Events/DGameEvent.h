#pragma once

#include <string>

namespace DUtility::Events {

// The bus's general named event.
struct DGameEvent {
    std::string EventName;

    explicit DGameEvent(std::string name) : EventName(std::move(name)) {}
};

}  // namespace DUtility::Events
