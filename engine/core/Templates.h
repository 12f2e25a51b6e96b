#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Named object factories (what bundles and built-in resources provide). Instantiate builds the
// whole hierarchy first, then runs Awake and OnEnable in hierarchy order.
class Templates {
  public:
    // Creates the template's objects under `parent` and returns its root.
    using Factory = std::function<GameObject*(Transform* parent)>;

    // Replaces an earlier factory of that name. Cleared at Shutdown.
    static void Register(std::string name, Factory factory);
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    // Null, with an error logged, for an unknown name.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static void Clear();
};

}  // namespace engine
