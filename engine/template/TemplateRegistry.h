#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/template/TemplateType.h"

namespace engine {

// Every class templates may use, by name (components) and by C++ type (components and records).
// Game classes register next to their class (VI_TEMPLATE_COMPONENT, see TemplateFields.h); the
// engine's own components are registered on first lookup.
class TemplateRegistry {
  public:
    static void Add(TemplateType type);
    static const TemplateType* Find(std::string_view name);
    static const TemplateType* Find(std::type_index type);

    // A field of the type or of one of its registered bases, with the cast from the type to the
    // class that holds the field.
    struct FieldFound {
        const TemplateField* field = nullptr;
        std::function<void*(void*)> upcast;
    };
    static FieldFound FindField(const TemplateType& type, std::string_view name);
    static std::vector<std::string> FieldNames(const TemplateType& type);
    // Component types that have a method of that name.
    static std::vector<const TemplateType*> WithMethod(std::string_view name);
    // Names registered twice ("A::Panel" and "B::Panel" are both "Panel"); the second is ignored.
    static std::vector<std::string> Conflicts();
    // The registered name, else the C++ name.
    static std::string Label(std::type_index type);
};

}  // namespace engine
