#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class ApplyContext;
class CompileContext;
class Component;
class GameObject;

// Writes one compiled value into an object of the registered type (`self` points at that type).
using TemplateWriter = std::function<void(void* self, ApplyContext& ac)>;

// A field data may set: reading its JSON gives a writer, or false with the error reported.
struct TemplateField {
    std::function<bool(const nlohmann::json& value, CompileContext& cc, TemplateWriter& out)> compile;
    // Fields of a higher order are written after the others (a border after the sprite it slices).
    int order = 0;
};

// A method buttons and events may call: a `std::function<void(void*, Args...)>` behind `fn`,
// with `signature` the type `void(Args...)`.
struct TemplateMethod {
    std::type_index signature = typeid(void());
    std::shared_ptr<const void> fn;
};

// A registered base class: its fields are this type's too.
struct TemplateBase {
    std::type_index type = typeid(void);
    std::function<void*(void*)> upcast;
};

// A component class or a plain record as templates know it.
struct TemplateType {
    std::string name;
    std::type_index type = typeid(void);
    bool component = false;
    // Adds one to an object; null for a class that cannot stand alone (abstract bases).
    std::function<Component*(GameObject*)> add;
    // The first component of this type (or derived) on an object.
    std::function<Component*(GameObject*)> find;
    // The component as this type, or null when it is not one.
    std::function<void*(Component*)> cast;
    std::map<std::string, TemplateField, std::less<>> fields;
    std::map<std::string, TemplateMethod, std::less<>> methods;
    std::vector<TemplateBase> bases;
};

}  // namespace engine
