#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

std::map<std::string, Templates::Factory, std::less<>>& registry() {
    static std::map<std::string, Templates::Factory, std::less<>> r;
    return r;
}

}  // namespace

void Templates::Register(std::string name, Factory factory) {
    registry()[std::move(name)] = std::move(factory);
}

void Templates::Unregister(std::string_view name) {
    auto it = registry().find(name);
    if (it != registry().end()) registry().erase(it);
}

bool Templates::Has(std::string_view name) {
    return registry().find(name) != registry().end();
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : registry())
        out.push_back(name);
    return out;
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    auto it = registry().find(name);
    if (it == registry().end() || !it->second) {
        Log::Error("Template '" + std::string(name) + "' is not registered.");
        return nullptr;
    }
    Factory factory = it->second;  // the factory may register templates
    GameObject::HierarchyBuild build;
    return factory(parent);
}

void Templates::Clear() {
    registry().clear();
}

}  // namespace engine
