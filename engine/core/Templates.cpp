/*
 * Maps names to factories and falls back to a single installed source for names the map can't
 * serve. Registering, looking up and building all go through the same two function-local statics.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Created on first use, so static initialisers in other files can register before this file's own
// are run.
std::map<std::string, Templates::Factory, std::less<>>& registry() {
    static std::map<std::string, Templates::Factory, std::less<>> r;
    return r;
}

Templates::Source& source() {
    static Templates::Source s;
    return s;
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
    if (registry().find(name) != registry().end()) return true;
    return source().has && source().has(name);
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : registry())
        out.push_back(name);
    return out;
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    auto it = registry().find(name);
    // An empty factory stored under the name counts as missing, so the source still gets its turn.
    if (it == registry().end() || !it->second) {
        if (source().has && source().has(name)) return source().instantiate(name, parent);
        Log::Error("Template '" + std::string(name) + "' is not registered.");
        return nullptr;
    }
    Factory factory = it->second;  // the factory may register templates
    // Stays open until the factory has returned, so nothing wakes in a half-built hierarchy.
    GameObject::HierarchyBuild build;
    return factory(parent);
}

void Templates::Clear() {
    registry().clear();
}

void Templates::SetSource(Source s) {
    source() = std::move(s);
}

}  // namespace engine
