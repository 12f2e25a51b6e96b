#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/util/Log.h"

// Base of long-lived managers: Instance finds the one scene object of type T on first use and
// caches it; it never creates or destroys one.
template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (T* cached = _instance.get()) return cached;
        _instance = engine::Ref<T>(engine::GameObject::FindObjectOfType<T>());
        if (engine::GameObject::FindObjectsOfType<T>().size() > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning "
                "the scene might fix it.");
            return _instance.get();
        }
        if (!_instance) {
            engine::Log::Info("[Singleton] An instance of " + TypeName() +
                              "is needed but not present. Return null");
            return nullptr;
        }
        return _instance.get();
    }

  protected:
    // The creation check; derived classes that add an Awake call this first.
    void Awake() override {
        if (_instance) {
            engine::Log::Warning("Duplicate singleton object of " + name());
            return;
        }
        if (transform()->parent() == nullptr) engine::GameObject::DontDestroyOnLoad(gameObject());
    }

  private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
    }

    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
};
