/*
 * Holds the registered template types in one shared State, indexed by name for components and by
 * C++ type for components and records. Add fills it, and the lookups reach it through ready(),
 * which registers the engine's own types before the first answer. Field lookups start at one type
 * and climb through its bases, finding each base by its C++ type.
 */
#include "engine/template/TemplateRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/template/TemplateLibrary.h"

namespace engine {

// In EngineTemplateTypes.cpp.
void RegisterEngineTemplateTypes();

namespace {

// types owns the entries and both maps point at them. Each entry has its own heap allocation, so
// the pointers stay valid while the vector grows.
struct State {
    std::vector<std::unique_ptr<TemplateType>> types;
    std::map<std::string, const TemplateType*, std::less<>> byName;
    std::unordered_map<std::type_index, const TemplateType*> byType;
    std::vector<std::string> conflicts;
};

// A function-local static is built on first use, so an Add from another file's static initialiser
// never meets an unbuilt State.
State& state() {
    static State s;
    return s;
}

// Registering runs at static initialisation; the engine's own types join at the first lookup.
State& ready() {
    static bool engineTypes = false;
    if (!engineTypes) {
        // Set before the call, so a lookup made while the engine types register does not start the
        // registration again.
        engineTypes = true;
        RegisterEngineTemplateTypes();
    }
    return state();
}

}  // namespace

void TemplateRegistry::Add(TemplateType type) {
    TemplateLibrary::Install();
    State& s = state();
    // Records are not indexed by name, so a record may share its name with a component. A refused
    // type is missing from both maps, so Find by its C++ type gives null as well.
    if (s.byType.contains(type.type) || (type.component && s.byName.contains(type.name))) {
        s.conflicts.push_back(type.name);
        return;
    }
    auto owned = std::make_unique<TemplateType>(std::move(type));
    if (owned->component) s.byName[owned->name] = owned.get();
    s.byType[owned->type] = owned.get();
    s.types.push_back(std::move(owned));
}

const TemplateType* TemplateRegistry::Find(std::string_view name) {
    State& s = ready();
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : it->second;
}

const TemplateType* TemplateRegistry::Find(std::type_index type) {
    State& s = ready();
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : it->second;
}

// The type's own fields come first, then its bases depth first in listed order, so a derived field
// hides a base field of the same name.
TemplateRegistry::FieldFound TemplateRegistry::FindField(const TemplateType& type, std::string_view name) {
    if (auto it = type.fields.find(name); it != type.fields.end())
        return {&it->second, [](void* self) { return self; }};
    for (const TemplateBase& base : type.bases) {
        const TemplateType* b = Find(base.type);
        if (b == nullptr) continue;
        FieldFound found = FindField(*b, name);
        if (found.field == nullptr) continue;
        // Chains the casts: for C deriving from B deriving from A, up turns C into B and inner
        // turns B into A. A base may sit at another address than the whole object, so the pointer
        // cannot be passed on unchanged.
        return {found.field,
                [up = base.upcast, inner = found.upcast](void* self) { return inner(up(self)); }};
    }
    return {};
}

// Own names come first in sorted order, then those of each base. A name present in both is listed
// twice.
std::vector<std::string> TemplateRegistry::FieldNames(const TemplateType& type) {
    std::vector<std::string> names;
    for (const auto& [name, field] : type.fields)
        names.push_back(name);
    for (const TemplateBase& base : type.bases)
        if (const TemplateType* b = Find(base.type))
            for (std::string& n : FieldNames(*b))
                names.push_back(std::move(n));
    return names;
}

std::vector<const TemplateType*> TemplateRegistry::WithMethod(std::string_view name) {
    std::vector<const TemplateType*> out;
    for (const auto& t : ready().types)
        if (t->component && t->methods.find(name) != t->methods.end()) out.push_back(t.get());
    return out;
}

std::vector<std::string> TemplateRegistry::Conflicts() {
    return ready().conflicts;
}

std::string TemplateRegistry::Label(std::type_index type) {
    if (const TemplateType* t = Find(type)) return t->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, after the copy
    // into out; a null is fine here.
    std::free(demangled);
    // Removes every occurrence, including those inside template arguments: "engine::(anonymous
    // namespace)::Panel" becomes "Panel".
    for (const std::string noise : {"(anonymous namespace)::", "engine::"})
        for (auto at = out.find(noise); at != std::string::npos; at = out.find(noise))
            out.erase(at, noise.size());
    return out;
}

}  // namespace engine
