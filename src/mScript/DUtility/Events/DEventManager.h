#pragma once

#include <map>
#include <typeindex>
#include <vector>

#include "mScript/DUtility/Events/DEventListenerBase.h"
#include "mScript/DUtility/Events/DeventListener.h"

namespace DUtility::Events {

// Type-keyed event bus of the game thread. Listeners are held by identity and must remove
// themselves before they are destroyed.
class DEventManager {
  public:
    static std::map<std::type_index, std::vector<DEventListenerBase*>> _subscriberList;

    template <typename T>
    static void AddListener(DeventListener<T>* listener) {
        const std::type_index key(typeid(T));
        _subscriberList.try_emplace(key);
        if (SubsciptionExists(key, listener)) return;
        _subscriberList[key].push_back(listener);
    }

    template <typename T>
    static bool RemoveListener(DeventListener<T>* listener) {
        return Remove(std::type_index(typeid(T)), listener);
    }

    // Walks by position and looks the list up again at every step, so listeners may add or
    // remove themselves (or empty the list) during a delivery.
    template <typename T>
    static void TriggerEvent(T newEvent) {
        const std::type_index key(typeid(T));
        for (std::size_t i = 0;; ++i) {
            auto it = _subscriberList.find(key);
            if (it == _subscriberList.end() || i >= it->second.size()) return;
            if (auto* listener = dynamic_cast<DeventListener<T>*>(it->second[i]))
                listener->OnDEvent(newEvent);
        }
    }

    static bool SubsciptionExists(std::type_index type, const DEventListenerBase* receiver);

    static void Reset();

  private:
    static bool Remove(std::type_index type, const DEventListenerBase* listener);
};

}  // namespace DUtility::Events
