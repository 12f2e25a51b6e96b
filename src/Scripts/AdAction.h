#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

// A parameterless callback for the advertising events. Two are equal when they name the same object
// and operation, so whoever added one can remove it again with a fresh AdAction{this, &T::Fn}. An
// owned lambda is equal only to its copies. A callback whose object was destroyed never runs.
class AdAction {
  public:
    AdAction() = default;
    AdAction(std::nullptr_t) {}  // NOLINT: "no callback", as callers pass null

    template <class T, class U>
    requires std::is_base_of_v<U, T> AdAction(T* target, void (U::*method)())  // NOLINT
        : _fn([target, method] { (static_cast<U*>(target)->*method)(); }), _target(target) {
        static_assert(sizeof(method) <= sizeof(_method), "member pointer too large");
        std::memcpy(_method.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<engine::Object, T>) _owner = target ? target->GetInstanceID() : 0;
    }

    // A lambda that belongs to owner (null: to nobody).
    template <class F>
    requires std::is_invocable_v<F&> AdAction(const engine::Object* owner, F&& fn)
        : _fn(std::forward<F>(fn)), _owner(owner ? owner->GetInstanceID() : 0), _key(NextKey()) {}

    explicit operator bool() const { return static_cast<bool>(_fn); }
    bool operator==(const AdAction& o) const {
        if (!_fn || !o._fn) return !_fn && !o._fn;
        if (_key != 0 || o._key != 0) return _key == o._key;
        return _target == o._target && _method == o._method;
    }
    // Set, and its object (if any) still alive.
    bool Live() const { return _fn && (_owner == 0 || engine::Object::IsAlive(_owner)); }
    void operator()() const {
        if (Live()) _fn();
    }

  private:
    static std::uint64_t NextKey() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }

    std::function<void()> _fn;
    const void* _target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> _method{};
    engine::InstanceId _owner = 0;
    std::uint64_t _key = 0;
};
