#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Named object templates: factories registered in code (what a game part builds at run time) and,
// behind them, the data templates of the bundles and the built-in folder (engine/template).
// Instantiate builds the whole hierarchy first, then runs Awake and OnEnable in hierarchy order.
class Templates {
  public:
    // Creates the template's objects under `parent` and returns its root.
    using Factory = std::function<GameObject*(Transform* parent)>;
    // Where names that no factory has are looked for; the data template loader installs itself here.
    struct Source {
        std::function<bool(std::string_view name)> has;
        std::function<GameObject*(std::string_view name, Transform* parent)> instantiate;
    };

    // Replaces an earlier factory of that name. Cleared at Shutdown.
    static void Register(std::string name, Factory factory);
    static void Unregister(std::string_view name);
    // A factory or a data template of that name exists.
    static bool Has(std::string_view name);
    // The factories' names.
    static std::vector<std::string> Names();
    // A factory first, then the source. Null, with an error logged, for an unknown name.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static void Clear();
    // Kept across Shutdown: the loader lives as long as the process.
    static void SetSource(Source source);
};

}  // namespace engine
