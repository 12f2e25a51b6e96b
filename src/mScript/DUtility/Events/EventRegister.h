#pragma once

#include "mScript/DUtility/Events/DEventManager.h"

namespace DUtility::Events {

// Registration helpers a listener calls on itself.
class EventRegister {
  public:
    template <typename T>
    static void DEventStartListening(DeventListener<T>* caller) {
        DEventManager::AddListener<T>(caller);
    }

    template <typename T>
    static void DEventStopListening(DeventListener<T>* caller) {
        DEventManager::RemoveListener<T>(caller);
    }
};

}  // namespace DUtility::Events
