/*
 * Keeps, for each event type, a list of raw listener pointers in the order they were added, which
 * is also the delivery order. AddListener checks SubsciptionExists first, so a listener stands at
 * most once in a list and Remove needs to erase only one match.
 */
#include "mScript/DUtility/Events/DEventManager.h"

#include <algorithm>

#include "engine/core/StaticReset.h"

namespace DUtility::Events {

std::map<std::type_index, std::vector<DEventListenerBase*>> DEventManager::_subscriberList;

namespace {
const engine::StaticReset::Registrar kReset{[] { DEventManager::Reset(); }};
}

bool DEventManager::SubsciptionExists(std::type_index type, const DEventListenerBase* receiver) {
    auto it = _subscriberList.find(type);
    if (it == _subscriberList.end()) return false;
    return std::find(it->second.begin(), it->second.end(), receiver) != it->second.end();
}

bool DEventManager::Remove(std::type_index type, const DEventListenerBase* listener) {
    auto it = _subscriberList.find(type);
    if (it == _subscriberList.end()) return false;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), listener);
    if (pos == list.end()) return false;
    list.erase(pos);
    // Drops the key with its last listener, so the map holds no stale empty list; TriggerEvent
    // looks the key up afresh and ends when it is gone.
    if (list.empty()) _subscriberList.erase(it);
    return true;
}

void DEventManager::Reset() {
    _subscriberList.clear();
}

}  // namespace DUtility::Events
