#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Component;

// String messages to a scene object by its name and a method name, as native code sends them.
// Send is safe from any thread: the message waits for the game loop and is delivered in the next
// frame's input step to every component of the first active object of that name that registered
// the method. An unknown object or method is logged as a warning and dropped.
class Messages {
  public:
    using Receiver = std::function<void(Component&, const std::string&)>;

    static void Send(std::string objectName, std::string method, std::string argument);

    // Methods a component type answers by name; registered once, next to the class.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void Register(std::string method, void (T::*fn)(const std::string&)) {
        Add(std::move(method), [fn](Component& c, const std::string& arg) -> bool {
            auto* target = dynamic_cast<T*>(&c);
            if (target == nullptr) return false;
            (target->*fn)(arg);
            return true;
        });
    }

    // Delivers what has arrived (the engine does this each frame).
    static void Deliver();
    // Messages sent and not yet delivered.
    static std::size_t Pending();

  private:
    static void Add(std::string method, std::function<bool(Component&, const std::string&)> receiver);
};

}  // namespace engine
