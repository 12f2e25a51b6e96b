#pragma once

#include <mutex>
#include <vector>

#include "Scripts/AdAction.h"

// One advertising event of the facade: callbacks in subscription order (one added twice runs
// twice). The SDK's thread reads it while the game thread changes it, so every operation is atomic.
class AdEvent {
  public:
    void Add(const AdAction& action) {
        if (!action) return;
        std::lock_guard g(_lock);
        _actions.push_back(action);
    }
    // Takes out the most recently added equal callback; nothing when there is none.
    void Remove(const AdAction& action) {
        if (!action) return;
        std::lock_guard g(_lock);
        for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
            if (*it == action) {
                _actions.erase(std::next(it).base());
                return;
            }
        }
    }
    void Clear() {
        std::lock_guard g(_lock);
        _actions.clear();
    }
    // Some callback whose object is still alive.
    bool HasCallbacks() const {
        std::lock_guard g(_lock);
        for (const auto& a : _actions) {
            if (a.Live()) return true;
        }
        return false;
    }
    std::size_t Count() const {
        std::lock_guard g(_lock);
        return _actions.size();
    }
    std::vector<AdAction> Snapshot() const {
        std::lock_guard g(_lock);
        return _actions;
    }
    // Runs the callbacks held now, all of them, even when one of them changes the event.
    void Invoke() const {
        for (const AdAction& a : Snapshot())
            a();
    }

  private:
    mutable std::mutex _lock;
    std::vector<AdAction> _actions;
};
