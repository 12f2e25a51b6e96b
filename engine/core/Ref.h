#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to a scene object: false once the object is destroyed. Hold this, never a raw
// pointer, across frames and co_awaits.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit like a pointer
    Ref(T* p) : _id(p ? static_cast<const Object*>(p)->GetInstanceID() : 0), _ptr(p) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
        : _id(o.id()), _ptr(o.unchecked()) {}  // NOLINT

    T* get() const { return _id != 0 && Object::IsAlive(_id) ? _ptr : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw std::logic_error("Ref: the object was destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    InstanceId id() const { return _id; }
    // The stored pointer without the alive check; only for identity (never dereference it).
    T* unchecked() const { return _ptr; }
    void reset() {
        _id = 0;
        _ptr = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
    friend bool operator==(const Ref& a, const T* p) {
        return p ? a._id == static_cast<const Object*>(p)->GetInstanceID() && a.get() : !a.get();
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.get(); }
    friend bool operator<(const Ref& a, const Ref& b) { return a._id < b._id; }

  private:
    InstanceId _id = 0;
    T* _ptr = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<engine::InstanceId>{}(r.id());
    }
};
