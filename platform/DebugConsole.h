#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
}

namespace platform {

// The testers' console: an overlay over every canvas that lists the editable properties and the
// actions of one options object. Present only when the game was started with it enabled; a key
// opens and closes it.
class DebugConsole {
  public:
    enum class Kind { Bool, Int, Float };
    struct Property {
        std::string name;
        Kind kind = Kind::Int;
        std::function<std::string()> get;
        // Takes the value as text; false when it does not read as the property's kind.
        std::function<bool(const std::string&)> set;
    };
    struct Action {
        std::string name;
        std::function<void()> run;
    };
    struct Options {
        std::string title;
        std::vector<Property> properties;
        std::vector<Action> actions;
    };

    static constexpr const char* kTemplate = "Debug - Console";
    static constexpr const char* kPropertyTemplate = "Debug - Property";
    static constexpr const char* kActionTemplate = "Debug - Action";
    static constexpr engine::KeyCode kToggleKey = engine::KeyCode::F12;

    // Game thread only.
    static void Enable(bool on);
    static bool Enabled();
    // The one options object shown; a later registration replaces it.
    static void Register(Options options);
    static const Options* Registered();

    static void Open();
    static void Close();
    static void Toggle();
    static bool IsOpen();
    static engine::GameObject* Root();

    // What the console's rows do, for the overlay and for tests: a value as text in and out, and an
    // action by name. The rows show the new values afterwards.
    static bool Set(const std::string& property, const std::string& value);
    static std::string Get(const std::string& property);
    static bool Run(const std::string& action);
    // The rows read their values again.
    static void Refresh();

    // Per frame: the key.
    static void Step();
    // Drops everything (engine shutdown).
    static void Reset();

    // A value as it is shown and read back.
    static std::string Format(Kind kind, double value);
    static bool Parse(Kind kind, const std::string& text, double& value);
};

}  // namespace platform
