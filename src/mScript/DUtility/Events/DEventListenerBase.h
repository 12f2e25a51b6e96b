#pragma once

namespace DUtility::Events {

// Marker base of every bus listener.
class DEventListenerBase {
  public:
    virtual ~DEventListenerBase() = default;
};

}  // namespace DUtility::Events
