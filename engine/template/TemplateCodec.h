/*
 * Turns a JSON value into a writer, a function that later stores the value in a field of a live
 * object. CompileTemplateValue picks the branch for the C++ type at build time, checks the JSON at
 * once and captures the result by value, so the JSON may go away and the writer may run many
 * times. Lists call it again for their items; records go through the compile function of each
 * registered field. Scene references and event bindings need a live scene, so their writers hand a
 * path to ApplyContext::Defer, and ResolveInto or BindMethod finishes the job with the GameObject
 * found.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/template/ApplyContext.h"
#include "engine/template/CompileContext.h"
#include "engine/template/TemplateRegistry.h"

namespace engine {

class AnimationClip;
class AudioClip;
struct Sprite;

// Writes one compiled value into its place.
template <class V>
using TemplateValueWriter = std::function<void(V& target, ApplyContext& ac)>;

// Names of an enum's values.
template <class E>
using TemplateEnumTable = std::vector<std::pair<std::string, E>>;

// The names every field of enum type E reads (VI_TEMPLATE_ENUM fills it, once per enum).
template <class E>
class TemplateEnum {
  public:
    // The table is built on the first call, so registrations that run during static initialisation
    // can fill it whatever order the source files start in. Each E gets its own table.
    static TemplateEnumTable<E>& table() {
        static TemplateEnumTable<E> t;
        return t;
    }
};

// A value kind of one's own: specialise with
//   static bool Compile(const nlohmann::json&, CompileContext&, TemplateValueWriter<V>&);
// where the fields of that type are registered.
template <class V>
struct TemplateCodec;

namespace template_detail {

// This and the traits below sort field types for CompileTemplateValue: the general form answers
// false and the partial specialisation true. They match the exact type only, so a class derived
// from std::vector does not count as one.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsEvent : std::false_type {};
template <class L, class... A>
struct IsEvent<BasicEvent<L, A...>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// False while TemplateCodec<V> is only declared, since the general template has no body. A
// specialisation must be visible before V is first compiled, because the answer is settled there.
template <class V>
concept HasCodec = requires(const nlohmann::json& j, CompileContext& cc, TemplateValueWriter<V>& w) {
    { TemplateCodec<V>::Compile(j, cc, w) } -> std::same_as<bool>;
};

// A field that holds a scene object found by path: Ref<T> or a raw pointer to one.
template <class V>
inline constexpr bool IsReference = IsRef<V>::value ||
                                    (std::is_pointer_v<V> &&
                                     std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<V>>>);

std::string KindOf(const nlohmann::json& j);
bool WrongKind(CompileContext& cc, const char* expected, const nlohmann::json& j);
bool ReadFloats(const nlohmann::json& j, std::size_t minCount, std::size_t maxCount, float* out);
bool ReadColor(const nlohmann::json& j, Color& out);

std::string HasNo(const GameObject& go, std::type_index type);

// `go` is never null: the path resolved to it.
template <class X>
bool ResolveInto(GameObject* go, X*& out, std::string& error) {
    // A GameObject is its own answer. Transforms are taken from transform() and the remaining
    // types from GetComponent, so X decides at build time where to look.
    if constexpr (std::is_same_v<std::remove_cv_t<X>, GameObject>) {
        out = go;
        return true;
    } else {
        if constexpr (std::is_base_of_v<Transform, X>)
            out = dynamic_cast<X*>(go->transform());
        else
            out = go->template GetComponent<std::remove_cv_t<X>>();
        // The message names both sides, the object that was found and the type it lacks, since the
        // path itself did resolve.
        if (out == nullptr) error = HasNo(*go, typeid(X));
        return out != nullptr;
    }
}

// Goes through the raw pointer overload above and wraps its result. On failure `out` keeps its old
// value, whereas the pointer overload leaves null in a component or transform pointer.
template <class X>
bool ResolveInto(GameObject* go, Ref<X>& out, std::string& error) {
    X* p = nullptr;
    if (!ResolveInto(go, p, error)) return false;
    out = Ref<X>(p);
    return true;
}

// A path from JSON: a string, or null for "none".
inline bool ReadPath(const nlohmann::json& j, CompileContext& cc,
                     std::shared_ptr<const TemplatePathSpec>& out) {
    // Null succeeds with an empty `out`, so a caller has to test the pointer as well as the
    // result. References take it as "none", event bindings as the object itself.
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return WrongKind(cc, "a path", j);
    // The place in the JSON is stored with the path, because the path is looked up long after cc
    // has moved on. Sharing the spec lets copies of a writer use one instance.
    out = std::make_shared<TemplatePathSpec>(TemplatePathSpec{j.get<std::string>(), cc.Where()});
    return true;
}

// Connects one method on `target` to the event. It walks the registered types that have the method
// and, for each, the target's components; the first component that is of such a type decides the
// outcome, even when its arguments do not fit. An empty `component` accepts any of those types. On
// failure nothing is added and `error` says why.
template <class L, class... A>
bool BindMethod(BasicEvent<L, A...>& event, GameObject* target, const std::string& method,
                const std::string& component, std::string& error) {
    // Only picks the wording at the end: with component "Lever" and method "Open" the message is
    // "Door" has no Lever with a method "Open", and without a component it is "Door" has no method
    // "Open".
    bool namedSeen = component.empty();
    for (const TemplateType* type : TemplateRegistry::WithMethod(method)) {
        if (!component.empty() && type->name != component) continue;
        for (const auto& c : target->components()) {
            // The cast gives null when the component is not of this type. Otherwise `self` is the
            // address the registered function expects, which under multiple inheritance can differ
            // from c.get().
            void* self = type->cast(c.get());
            if (self == nullptr) continue;
            namedSeen = true;
            // The find is not checked: it relies on WithMethod listing only types whose methods
            // hold this name.
            const TemplateMethod& m = type->methods.find(method)->second;
            // m.fn has lost its static type, so this comparison must come before the static_cast
            // below: casting to a std::function of another signature would be undefined behaviour.
            // The match is exact, so a method taking int does not fit an event that gives float.
            if (m.signature == std::type_index(typeid(void(A...)))) {
                auto fn = *static_cast<const std::function<void(void*, A...)>*>(m.fn.get());
                event.Add(c.get(), [fn, self](A... args) { fn(self, args...); });
                return true;
            }
            // A method without arguments fits every event; the lambda drops what the event passes.
            // For an event that itself gives nothing, the test above has already matched.
            if (m.signature == std::type_index(typeid(void()))) {
                auto fn = *static_cast<const std::function<void(void*)>*>(m.fn.get());
                event.Add(c.get(), [fn, self](A...) { fn(self); });
                return true;
            }
            error = "method " + type->name + "." + method + " takes other arguments than this event gives";
            return false;
        }
    }
    error = "\"" + target->name() + "\" has no " + (namedSeen ? std::string() : component + " with a ") +
            "method \"" + method + "\"";
    return false;
}

}  // namespace template_detail

// Reads `j` as a V. False, with the error reported, when it does not fit; `names` overrides the
// enum's registered names.
template <class V>
bool CompileTemplateValue(const nlohmann::json& j, CompileContext& cc, TemplateValueWriter<V>& out,
                          const TemplateEnumTable<V>* names = nullptr) {
    using namespace template_detail;
    // The order of the branches matters. A custom codec wins over the built-in kinds, bool comes
    // before the integers because it is an integral type too, and the plain record comes last
    // because strings, vectors and colours are classes as well.
    if constexpr (HasCodec<V>) {
        return TemplateCodec<V>::Compile(j, cc, out);
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!j.is_boolean()) return WrongKind(cc, "true or false", j);
        out = [v = j.get<bool>()](bool& t, ApplyContext&) { t = v; };
    } else if constexpr (std::is_integral_v<V>) {
        if (!j.is_number_integer()) return WrongKind(cc, "a whole number", j);
        // The JSON number is read in the signedness it is stored with and widened before the range
        // test, so nothing wraps first. For std::uint8_t, 300 is above 255 and -1 is below 0, and
        // both are refused rather than stored as 44 and 255.
        const auto wide = j.is_number_unsigned() ? static_cast<long double>(j.get<std::uint64_t>())
                                                 : static_cast<long double>(j.get<std::int64_t>());
        if (wide < static_cast<long double>(std::numeric_limits<V>::min()) ||
            wide > static_cast<long double>(std::numeric_limits<V>::max())) {
            cc.Error("number " + j.dump() + " is out of range");
            return false;
        }
        out = [v = static_cast<V>(wide)](V& t, ApplyContext&) { t = v; };
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) return WrongKind(cc, "a number", j);
        out = [v = j.get<V>()](V& t, ApplyContext&) { t = v; };
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!j.is_string()) return WrongKind(cc, "a text", j);
        out = [v = j.get<std::string>()](std::string& t, ApplyContext&) { t = v; };
    } else if constexpr (std::is_enum_v<V>) {
        // Names passed by the caller replace the registered table completely; the two are not
        // merged. If a name is listed twice, the first entry wins.
        const TemplateEnumTable<V>& table = names ? *names : TemplateEnum<V>::table();
        if (!j.is_string()) return WrongKind(cc, "a name", j);
        const std::string name = j.get<std::string>();
        for (const auto& [n, value] : table) {
            if (n != name) continue;
            out = [v = value](V& t, ApplyContext&) { t = v; };
            return true;
        }
        // Lists the accepted names in table order, for example (Left, Right), so the message shows
        // what may be written.
        std::string known;
        for (const auto& entry : table)
            known += (known.empty() ? "" : ", ") + entry.first;
        cc.Error("\"" + name + "\" is not a value of " + TemplateRegistry::Label(typeid(V)) +
                 (known.empty() ? " (no names are registered)" : " (" + known + ")"));
        return false;
    } else if constexpr (std::is_same_v<V, Vector2>) {
        float f[2];
        if (!ReadFloats(j, 2, 2, f)) return WrongKind(cc, "[x, y]", j);
        out = [v = Vector2(f[0], f[1])](Vector2& t, ApplyContext&) { t = v; };
    } else if constexpr (std::is_same_v<V, Vector3>) {
        // The third slot is preset, so [4, 5] becomes (4, 5, 0).
        float f[3] = {0, 0, 0};
        if (!ReadFloats(j, 2, 3, f)) return WrongKind(cc, "[x, y] or [x, y, z]", j);
        out = [v = Vector3(f[0], f[1], f[2])](Vector3& t, ApplyContext&) { t = v; };
    } else if constexpr (std::is_same_v<V, Vector4>) {
        float f[4];
        if (!ReadFloats(j, 4, 4, f)) return WrongKind(cc, "[x, y, z, w]", j);
        out = [v = Vector4(f[0], f[1], f[2], f[3])](Vector4& t, ApplyContext&) { t = v; };
    } else if constexpr (std::is_same_v<V, Color>) {
        Color c;
        if (!ReadColor(j, c))
            return WrongKind(cc, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", j);
        out = [c](Color& t, ApplyContext&) { t = c; };
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        // A single number turns about z: 90 gives Euler(0, 0, 90). A list must have all three
        // angles.
        float f[3] = {0, 0, 0};
        if (j.is_number()) {
            f[2] = j.get<float>();
        } else if (!ReadFloats(j, 3, 3, f)) {
            return WrongKind(cc, "degrees about z or [x, y, z]", j);
        }
        out = [q = Quaternion::Euler(Vector3(f[0], f[1], f[2]))](Quaternion& t, ApplyContext&) { t = q; };
    } else if constexpr (std::is_same_v<V, const Sprite*>) {
        // This branch has to come before IsReference: Sprite is only forward-declared in this
        // header, and is_base_of needs a complete class.
        if (j.is_null()) {
            out = [](const Sprite*& t, ApplyContext&) { t = nullptr; };
            return true;
        }
        if (!j.is_string()) return WrongKind(cc, "a sprite name", j);
        const Sprite* s = cc.FindSprite(j.get<std::string>());
        // A missing sprite fails here, at compile time, so the writer below never stores null for
        // a name that was not found.
        if (s == nullptr) return false;
        out = [s](const Sprite*& t, ApplyContext&) { t = s; };
    } else if constexpr (std::is_same_v<V, std::shared_ptr<AudioClip>> ||
                         std::is_same_v<V, std::shared_ptr<AnimationClip>>) {
        if (j.is_null()) {
            out = [](V& t, ApplyContext&) { t.reset(); };
            return true;
        }
        if (!j.is_string()) return WrongKind(cc, "a name", j);
        V clip;
        if constexpr (std::is_same_v<V, std::shared_ptr<AudioClip>>)
            clip = cc.FindSound(j.get<std::string>());
        else
            clip = cc.FindAnimationClip(j.get<std::string>());
        if (!clip) return false;
        // The captured shared_ptr keeps the clip alive for as long as the writer exists, even if
        // no object uses it.
        out = [clip](V& t, ApplyContext&) { t = clip; };
    } else if constexpr (IsReference<V>) {
        std::shared_ptr<const TemplatePathSpec> spec;
        if (!ReadPath(j, cc, spec)) return false;
        if (!spec) {
            out = [](V& t, ApplyContext&) { t = V{}; };
            return true;
        }
        // The lookup is deferred because the object at the path may not be there yet while fields
        // are being written. The inner lambda holds `t` by reference, so the field must stay at
        // its address until the deferred call has run.
        out = [spec](V& t, ApplyContext& ac) {
            ac.Defer(spec, [&t](GameObject* go, std::string& error) { return ResolveInto(go, t, error); });
        };
    } else if constexpr (IsEvent<V>::value) {
        // One binding {"target": path, "method": name, "component": type} or a list of them.
        const nlohmann::json list = j.is_array() ? j : nlohmann::json::array({j});
        struct Binding {
            std::shared_ptr<const TemplatePathSpec> target;
            std::string method;
            std::string component;
        };
        std::vector<Binding> bindings;
        for (std::size_t i = 0; i < list.size(); ++i) {
            CompileContext::Field at(cc, "[" + std::to_string(i) + "]");
            const nlohmann::json& b = list[i];
            if (!b.is_object() || !b.contains("method") || !b["method"].is_string())
                return WrongKind(cc, "{\"target\": path, \"method\": name}", b);
            Binding binding;
            binding.method = b["method"].get<std::string>();
            if (b.contains("component")) {
                if (!b["component"].is_string()) return WrongKind(cc, "a component type", b["component"]);
                binding.component = b["component"].get<std::string>();
            }
            // An unknown key is reported but the binding is still built, so one pass can show
            // several mistakes.
            for (const auto& [key, value] : b.items())
                if (key != "target" && key != "method" && key != "component")
                    cc.Error("unknown key \"" + key + "\" in a binding");
            // A missing target means ".", and a null one is given the same path just below, so
            // each stored binding has a spec to defer.
            if (!ReadPath(b.value("target", nlohmann::json(".")), cc, binding.target)) return false;
            if (!binding.target)
                binding.target = std::make_shared<TemplatePathSpec>(TemplatePathSpec{".", cc.Where()});
            // Catches a misspelt method while compiling. Whether the target has it, and with which
            // arguments, is known only when BindMethod runs. The binding is left out, but the
            // others in the list go on.
            if (TemplateRegistry::WithMethod(binding.method).empty()) {
                cc.Error("no registered class has a method \"" + binding.method + "\"");
                continue;
            }
            bindings.push_back(std::move(binding));
        }
        out = [bindings](V& event, ApplyContext& ac) {
            // Method and component are copied into the deferred call, while the event is held by
            // reference and must not move before then. Bindings are added to the event; this
            // writer does not clear listeners already there.
            for (const Binding& b : bindings)
                ac.Defer(b.target, [&event, method = b.method, component = b.component](GameObject* go,
                                                                                        std::string& error) {
                    return BindMethod(event, go, method, component, error);
                });
        };
    } else if constexpr (IsVector<V>::value || IsStdArray<V>::value) {
        using E = typename V::value_type;
        if (!j.is_array()) return WrongKind(cc, "a list", j);
        if constexpr (IsStdArray<V>::value) {
            if (j.size() != std::tuple_size_v<V>) {
                cc.Error("a list of " + std::to_string(std::tuple_size_v<V>) + " is needed, not " +
                         std::to_string(j.size()));
                return false;
            }
        }
        std::vector<TemplateValueWriter<E>> items;
        // A faulty item does not stop the loop, so each one is reported. A std::vector then goes
        // on with the good items: [1, "x", 3] for ints yields two writers. A std::array fails as a
        // whole, because its slots are fixed and dropping one would shift the rest.
        bool all = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            CompileContext::Field at(cc, "[" + std::to_string(i) + "]");
            TemplateValueWriter<E> w;
            if (CompileTemplateValue<E>(j[i], cc, w)) {
                items.push_back(std::move(w));
            } else {
                all = false;
            }
        }
        if constexpr (IsStdArray<V>::value) {
            if (!all) return false;
        }
        out = [items](V& t, ApplyContext& ac) {
            if constexpr (IsVector<V>::value) {
                // Clearing first makes the list replace the old contents instead of adding to
                // them. The full size is set before any item is written, because deferred
                // references keep the address of t[i] and a later growth would move it.
                t.clear();
                t.resize(items.size());
            }
            for (std::size_t i = 0; i < items.size(); ++i) {
                // std::vector<bool> has no real bool to refer to, so the item is written to a
                // local and copied over.
                if constexpr (std::is_same_v<E, bool>) {
                    bool b = false;
                    items[i](b, ac);
                    t[i] = b;
                } else {
                    items[i](t[i], ac);
                }
            }
        };
    } else if constexpr (std::is_class_v<V>) {
        // A plain record registered with VI_TEMPLATE_RECORD.
        const TemplateType* type = TemplateRegistry::Find(typeid(V));
        if (type == nullptr) {
            cc.Error("no fields are registered for " + TemplateRegistry::Label(typeid(V)));
            return false;
        }
        if (!j.is_object()) return WrongKind(cc, "an object", j);
        std::vector<std::pair<int, TemplateWriter>> writers;
        for (const auto& [key, value] : j.items()) {
            CompileContext::Field at(cc, key);
            // The field may come from a base of the type; found.upcast turns the record's address
            // into the one that field's writer expects.
            const TemplateRegistry::FieldFound found = TemplateRegistry::FindField(*type, key);
            if (found.field == nullptr) {
                cc.Error("unknown field of " + type->name);
                continue;
            }
            TemplateWriter w;
            // A field that fails is skipped and the rest are kept, so the record itself still
            // compiles.
            if (!found.field->compile(value, cc, w)) continue;
            writers.emplace_back(found.field->order,
                                 [up = found.upcast, w](void* self, ApplyContext& ac) { w(up(self), ac); });
        }
        // Fields are written in their registered order, not in the order of the JSON, so a field
        // that relies on another can be registered after it. Equal orders keep the sequence in
        // which items() gave them: 2, 0, 2 becomes 0, then the first 2, then the second.
        std::stable_sort(writers.begin(), writers.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        out = [writers](V& t, ApplyContext& ac) {
            for (const auto& [order, w] : writers)
                w(&t, ac);
        };
    } else {
        // The condition depends on V, so the build fails only for a type that really reaches this
        // branch.
        static_assert(sizeof(V) == 0, "templates cannot set a field of this type");
    }
    return true;
}

}  // namespace engine
