/*
 * Lets threads block on a mutex-guarded flag until another thread sets it.
 */
#pragma once

#include <condition_variable>
#include <mutex>

namespace ConfigUtility {

// Stays set until reset; Wait returns at once while set.
class ManualResetEvent {
  public:
    explicit ManualResetEvent(bool initialState) : _set(initialState) {}
    void Set() {
        std::lock_guard g(_lock);
        _set = true;
        // Waiters do not clear the flag, so all of them can go on.
        _changed.notify_all();
    }
    void Reset() {
        std::lock_guard g(_lock);
        _set = false;
    }
    void WaitOne() {
        std::unique_lock g(_lock);
        // The flag is tested before sleeping and after each wake, so an earlier Set is not missed
        // and a spurious wake does not return.
        _changed.wait(g, [this] { return _set; });
    }
    bool IsSet() {
        std::lock_guard g(_lock);
        return _set;
    }

  private:
    std::mutex _lock;
    std::condition_variable _changed;
    bool _set;
};

}  // namespace ConfigUtility
