/*
 * Gives each event type its own callback, while the virtual base keeps a single identity for a
 * class that listens to several types.
 */
#pragma once

#include "mScript/DUtility/Events/DEventListenerBase.h"

namespace DUtility::Events {

template <typename T>
class DeventListener : public virtual DEventListenerBase {
  public:
    virtual void OnDEvent(T eventType) = 0;
};

}  // namespace DUtility::Events
