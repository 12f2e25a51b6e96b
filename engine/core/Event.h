#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Lock policy for events raised on the game loop only.
struct NoLock {
    void lock() {}
    void unlock() {}
};

// A multicast event with delegate rules: handlers are (target, member), a free function, or a lambda
// with an owner; adding twice calls twice; Remove takes out the last equal handler; raising runs over
// a copy of the list taken at the start, and skips handlers whose owner (or Object target) is gone.
template <class Lock, class... Args>
class BasicEvent {
  public:
    using Fn = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    BasicEvent() = default;
    BasicEvent(const BasicEvent& o) : _list(o.Snapshot()) {}
    BasicEvent& operator=(const BasicEvent& o) {
        if (this != &o) {
            auto list = o.Snapshot();
            std::lock_guard g(_lock);
            _list = std::move(list);
        }
        return *this;
    }

    template <class T, class U>
    requires std::is_base_of_v<U, T> ListenerId Add(T* target, void (U::*method)(Args...)) {
        Handler h = MemberHandler(target, method);
        h.fn = [target, method](Args... a) { (static_cast<U*>(target)->*method)(a...); };
        return Push(std::move(h));
    }
    ListenerId Add(void (*fn)(Args...)) {
        Handler h;
        h.kind = Kind::Free;
        h.target = reinterpret_cast<const void*>(fn);
        h.fn = fn;
        return Push(std::move(h));
    }
    // A lambda that belongs to `owner`: never called once the owner is destroyed.
    template <class F>
    requires std::is_invocable_v<F&, Args...> ListenerId Add(const Object* owner, F&& fn) {
        Handler h;
        h.kind = Kind::Owned;
        h.owner = owner ? owner->GetInstanceID() : 0;
        h.target = owner;
        h.fn = Fn(std::forward<F>(fn));
        return Push(std::move(h));
    }
    // A lambda with no owner; remove it by the id Add returns.
    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_pointer_v<std::decay_t<F>>) ListenerId Add(F&& fn) {
        Handler h;
        h.kind = Kind::Plain;
        h.fn = Fn(std::forward<F>(fn));
        return Push(std::move(h));
    }

    template <class T, class U>
    requires std::is_base_of_v<U, T>
    bool Remove(T* target, void (U::*method)(Args...)) {
        Handler key = MemberHandler(target, method);
        return RemoveLast([&](const Handler& h) {
            return h.kind == Kind::Member && h.target == key.target && h.method == key.method;
        });
    }
    bool Remove(void (*fn)(Args...)) {
        const void* p = reinterpret_cast<const void*>(fn);
        return RemoveLast([&](const Handler& h) { return h.kind == Kind::Free && h.target == p; });
    }
    bool Remove(ListenerId id) {
        return RemoveLast([&](const Handler& h) { return h.id == id; });
    }
    // Every handler of that owner or member target.
    void RemoveOwner(const Object* owner) {
        std::lock_guard g(_lock);
        auto next = std::make_shared<List>();
        for (const auto& h : *_list) {
            if (h.target != owner) next->push_back(h);
        }
        _list = std::move(next);
    }
    void RemoveAll() {
        std::lock_guard g(_lock);
        _list = std::make_shared<List>();
    }
    // Some handler is there whose owner is still alive.
    bool HasListeners() const {
        auto list = Snapshot();
        for (const auto& h : *list) {
            if (Live(h)) return true;
        }
        return false;
    }
    std::size_t Count() const { return Snapshot()->size(); }

    void Invoke(Args... args) const {
        auto list = Snapshot();
        for (const auto& h : *list) {
            if (Live(h)) h.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

  private:
    enum class Kind : std::uint8_t { Member, Free, Owned, Plain };
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Handler {
        Kind kind = Kind::Plain;
        ListenerId id = 0;
        InstanceId owner = 0;  // 0: no liveness check
        const void* target = nullptr;
        MethodBytes method{};
        Fn fn;
    };
    using List = std::vector<Handler>;

    template <class T, class U>
    static Handler MemberHandler(T* target, void (U::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer too large");
        Handler h;
        h.kind = Kind::Member;
        h.target = static_cast<const void*>(target);
        std::memcpy(h.method.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            h.owner = target ? static_cast<const Object*>(target)->GetInstanceID() : 0;
        }
        return h;
    }
    static bool Live(const Handler& h) { return h.owner == 0 || Object::IsAlive(h.owner); }

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard g(_lock);
        return _list;
    }
    ListenerId Push(Handler h) {
        std::lock_guard g(_lock);
        h.id = ++_nextId;
        auto next = std::make_shared<List>();
        next->reserve(_list->size() + 1);
        // Drop handlers whose owner is gone while copying anyway.
        for (const auto& old : *_list) {
            if (Live(old)) next->push_back(old);
        }
        next->push_back(std::move(h));
        _list = std::move(next);
        return _nextId;
    }
    template <class Pred>
    bool RemoveLast(Pred pred) {
        std::lock_guard g(_lock);
        for (std::size_t i = _list->size(); i-- > 0;) {
            if (pred((*_list)[i])) {
                auto next = std::make_shared<List>(*_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _list = std::move(next);
                return true;
            }
        }
        return false;
    }

    mutable Lock _lock;
    std::shared_ptr<const List> _list = std::make_shared<List>();
    ListenerId _nextId = 0;
};

// Raised on the game loop.
template <class... Args>
using Event = BasicEvent<NoLock, Args...>;
// Safe to add to, remove from and raise on any thread.
template <class... Args>
using ConcurrentEvent = BasicEvent<std::mutex, Args...>;

}  // namespace engine
