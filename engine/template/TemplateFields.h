#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Redraw.h"
#include "engine/template/TemplateCodec.h"

namespace engine {

// The fields and methods of one class that templates may set and call. Game classes fill it once,
// next to the class, through VI_TEMPLATE_COMPONENT (or VI_TEMPLATE_RECORD for a plain struct held
// by a component):
//
//   VI_TEMPLATE_COMPONENT(EndGamePanel, f.Field("ShowTime", &EndGamePanel::ShowTime);
//                                       f.Field("NextButton", &EndGamePanel::NextButton);
//                                       f.Method("Next", &EndGamePanel::Next);)
//
// A field may be a number, bool, text, Vector2/3/4, Color, Quaternion, enum (by name), sprite
// (const Sprite*), sound or animation clip (shared_ptr), a reference to a scene object (Ref<T> or
// T* with T a GameObject, a Transform or a component: written as a path), an event (bindings to
// registered methods), a registered record, or a std::vector / std::array of any of these.
template <class T>
class TemplateFields {
  public:
    explicit TemplateFields(TemplateType& type) : _type(type) {}

    // A data member of T (or of a base of T).
    template <class V, class B>
    requires(std::is_base_of_v<B, T> && !std::is_function_v<V>) TemplateFields& Field(std::string name,
                                                                                      V B::*member) {
        return Add<V>(std::move(name), [member](T& t) -> V& { return t.*member; });
    }
    // A drawn member is written by assignment, which counts the change.
    template <class V, class B>
    requires std::is_base_of_v<B, T> TemplateFields& Field(std::string name, Drawn<V> B::*member) {
        return AddSetter<V>(std::move(name), [member](T& t, const V& v) { t.*member = v; });
    }
    // An enum member whose names are given here rather than by VI_TEMPLATE_ENUM.
    template <class V, class B>
    requires(std::is_base_of_v<B, T>&& std::is_enum_v<V>) TemplateFields& Field(
        std::string name, V B::*member, std::initializer_list<std::pair<const char*, V>> names) {
        auto table = std::make_shared<TemplateEnumTable<V>>();
        for (const auto& [n, v] : names)
            table->emplace_back(n, v);
        return Add<V>(
            std::move(name), [member](T& t) -> V& { return t.*member; }, table);
    }
    // A value reached through an accessor: `[](T& t) -> auto& { return t.view.title; }`.
    template <class F>
    requires(!std::is_member_pointer_v<F> && std::is_invocable_v<F, T&> &&
             std::is_lvalue_reference_v<std::invoke_result_t<F, T&>>) TemplateFields& Field(std::string name,
                                                                                            F accessor) {
        using V = std::remove_reference_t<std::invoke_result_t<F, T&>>;
        return Add<V>(std::move(name), std::function<V&(T&)>(std::move(accessor)));
    }
    // The same as Field, for members that hold a scene object found by path.
    template <class V, class B>
    TemplateFields& Ref(std::string name, V B::*member) {
        static_assert(template_detail::IsReference<V>, "Ref takes a Ref<T> or T* member");
        return Field(std::move(name), member);
    }

    // Written through a setter: `&Image::SetFillAmount`.
    template <class A, class B>
    requires std::is_base_of_v<B, T> TemplateFields& Property(std::string name, void (B::*setter)(A)) {
        using V = std::remove_cvref_t<A>;
        return AddSetter<V>(std::move(name), [setter](T& t, const V& v) { (t.*setter)(v); });
    }
    // Written through a function of (T&, V): `Property<std::string>("term", [](Text& t, const std::string& s)
    // {...})`.
    template <class V, class F>
    requires std::is_invocable_v<F, T&, const V&> TemplateFields& Property(std::string name, F setter) {
        return AddSetter<V>(std::move(name), std::function<void(T&, const V&)>(std::move(setter)));
    }

    // A method buttons and events may call: without arguments (any event may call it), or with
    // those of the event it is bound to.
    template <class B, class... A>
    requires std::is_base_of_v<B, T> TemplateFields& Method(std::string name, void (B::*fn)(A...)) {
        std::function<void(void*, A...)> call = [fn](void* self, A... args) {
            (static_cast<T*>(self)->*fn)(args...);
        };
        _type.methods[std::move(name)] = TemplateMethod{
            typeid(void(A...)), std::make_shared<std::function<void(void*, A...)>>(std::move(call))};
        return *this;
    }
    // A call without arguments written as a function of (T&): `Method("Show", [](UIPanel& p) { p.Show(); })`.
    template <class F>
    requires std::is_invocable_v<F, T&> TemplateFields& Method(std::string name, F fn) {
        std::function<void(void*)> call = [fn = std::move(fn)](void* self) { fn(*static_cast<T*>(self)); };
        _type.methods[std::move(name)] =
            TemplateMethod{typeid(void()), std::make_shared<std::function<void(void*)>>(std::move(call))};
        return *this;
    }

    // The fields of a registered base class are T's too.
    template <class B>
    requires std::is_base_of_v<B, T> TemplateFields& Base() {
        _type.bases.push_back(
            {typeid(B), [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); }});
        return *this;
    }
    // A field read from JSON by hand, for values no codec knows.
    TemplateFields& Custom(
        std::string name,
        std::function<bool(const nlohmann::json&, CompileContext&, TemplateValueWriter<T>&)> read) {
        _type.fields[name] = TemplateField{
            [read = std::move(read)](const nlohmann::json& j, CompileContext& cc, TemplateWriter& out) {
                TemplateValueWriter<T> w;
                if (!read(j, cc, w)) return false;
                out = [w](void* self, ApplyContext& ac) { w(*static_cast<T*>(self), ac); };
                return true;
            },
            0};
        _last = std::move(name);
        return *this;
    }
    // The last field is written after those of a lower order (0 by default).
    TemplateFields& Order(int order) {
        if (auto it = _type.fields.find(_last); it != _type.fields.end()) it->second.order = order;
        return *this;
    }

  private:
    template <class V>
    TemplateFields& Add(std::string name, std::function<V&(T&)> access,
                        std::shared_ptr<const TemplateEnumTable<V>> names = nullptr) {
        _type.fields[name] = TemplateField{
            [access = std::move(access), names](const nlohmann::json& j, CompileContext& cc,
                                                TemplateWriter& out) {
                TemplateValueWriter<V> w;
                if (!CompileTemplateValue<V>(j, cc, w, names.get())) return false;
                out = [access, w](void* self, ApplyContext& ac) { w(access(*static_cast<T*>(self)), ac); };
                return true;
            },
            0};
        _last = std::move(name);
        return *this;
    }

    template <class V>
    TemplateFields& AddSetter(std::string name, std::function<void(T&, const V&)> set) {
        _type.fields[name] = TemplateField{
            [set = std::move(set)](const nlohmann::json& j, CompileContext& cc, TemplateWriter& out) {
                if constexpr (template_detail::IsReference<V>) {
                    // The object is set once the path is found, after the whole tree exists.
                    std::shared_ptr<const TemplatePathSpec> spec;
                    if (!template_detail::ReadPath(j, cc, spec)) return false;
                    if (!spec) {
                        out = [set](void* self, ApplyContext&) { set(*static_cast<T*>(self), V{}); };
                        return true;
                    }
                    out = [set, spec](void* self, ApplyContext& ac) {
                        T* t = static_cast<T*>(self);
                        ac.Defer(spec, [set, t](GameObject* go, std::string& error) {
                            V v{};
                            if (!template_detail::ResolveInto(go, v, error)) return false;
                            set(*t, v);
                            return true;
                        });
                    };
                } else {
                    TemplateValueWriter<V> w;
                    if (!CompileTemplateValue<V>(j, cc, w)) return false;
                    out = [set, w](void* self, ApplyContext& ac) {
                        V v{};
                        w(v, ac);
                        set(*static_cast<T*>(self), v);
                    };
                }
                return true;
            },
            0};
        _last = std::move(name);
        return *this;
    }

    TemplateType& _type;
    std::string _last;
};

// Builds and adds the registration of one class (what the macros below expand to).
class TemplateRegistrar {
  public:
    template <class T>
    static TemplateRegistrar Component(std::string_view name, void (*describe)(TemplateFields<T>&)) {
        static_assert(std::is_base_of_v<engine::Component, T>,
                      "VI_TEMPLATE_COMPONENT takes a component class");
        TemplateType type;
        type.name = ShortName(name);
        type.type = typeid(T);
        type.component = true;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            type.add = [](GameObject* go) -> engine::Component* { return go->AddComponent<T>(); };
        type.find = [](GameObject* go) -> engine::Component* { return go->GetComponent<T>(); };
        type.cast = [](engine::Component* c) -> void* { return dynamic_cast<T*>(c); };
        return Describe(std::move(type), describe);
    }
    template <class T>
    static TemplateRegistrar Record(std::string_view name, void (*describe)(TemplateFields<T>&)) {
        TemplateType type;
        type.name = ShortName(name);
        type.type = typeid(T);
        return Describe(std::move(type), describe);
    }

  private:
    template <class T>
    static TemplateRegistrar Describe(TemplateType type, void (*describe)(TemplateFields<T>&)) {
        TemplateFields<T> fields(type);
        describe(fields);
        TemplateRegistry::Add(std::move(type));
        return {};
    }
    // "DUtility::DResourceManager" is "DResourceManager" in data.
    static std::string ShortName(std::string_view name) {
        const std::size_t colon = name.rfind(':');
        return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
    }
};

template <class E>
struct TemplateEnumRegistrar {
    TemplateEnumRegistrar(std::initializer_list<std::pair<const char*, E>> names) {
        for (const auto& [n, v] : names)
            TemplateEnum<E>::table().emplace_back(n, v);
    }
};

}  // namespace engine

#define VI_TEMPLATE_CAT2_(a, b) a##b
#define VI_TEMPLATE_CAT_(a, b) VI_TEMPLATE_CAT2_(a, b)

// Registers a component class under its name without namespaces; the statements fill `f`, a
// TemplateFields<Type>&. Put it in the class's .cpp.
#define VI_TEMPLATE_COMPONENT(Type, ...)                                                            \
    static const ::engine::TemplateRegistrar VI_TEMPLATE_CAT_(vi_template_registrar_, __LINE__) =   \
        ::engine::TemplateRegistrar::Component<Type>(#Type, [](::engine::TemplateFields<Type>& f) { \
            (void)f;                                                                                \
            __VA_ARGS__;                                                                            \
        })

// Registers a plain struct that components hold, so its fields can be set as a JSON object.
#define VI_TEMPLATE_RECORD(Type, ...)                                                             \
    static const ::engine::TemplateRegistrar VI_TEMPLATE_CAT_(vi_template_registrar_, __LINE__) = \
        ::engine::TemplateRegistrar::Record<Type>(#Type, [](::engine::TemplateFields<Type>& f) {  \
            (void)f;                                                                              \
            __VA_ARGS__;                                                                          \
        })

// The names of an enum's values: VI_TEMPLATE_ENUM(ItemType, {"Coin", ItemType::Coin}, ...).
#define VI_TEMPLATE_ENUM(Type, ...)                                                                    \
    static const ::engine::TemplateEnumRegistrar<Type> VI_TEMPLATE_CAT_(vi_template_enum_, __LINE__) { \
        __VA_ARGS__                                                                                    \
    }
