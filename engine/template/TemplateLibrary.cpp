/*
 * Turns a template name into a tree of scene objects. Lookup finds the compiled form, trying
 * loaded bundles, then the last result kept under the name, then the built-in JSON file, and
 * stores what it compiles in one shared cache. Build passes that form to a Builder, which creates
 * nodes from the root down, runs the field writers on each component and leaves references to
 * other objects waiting until the tree is complete. Problems are gathered as TemplateErrors along
 * the way, and the parts around them are still built.
 */
#include "engine/template/TemplateLibrary.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/template/ApplyContext.h"
#include "engine/template/CompiledTemplate.h"
#include "engine/template/TemplateCompiler.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace engine {

namespace {

using C = CompiledTemplate;

// Enough of a text to see it unchanged, without keeping the text itself.
struct TextDigest {
    std::size_t size = 0;
    std::size_t hash = 0;
    TextDigest() = default;
    explicit TextDigest(std::string_view text)
        : size(text.size()), hash(std::hash<std::string_view>{}(text)) {}
    // Compares size and hash, so equal digests stand for an unchanged text.
    bool operator==(const TextDigest&) const = default;
};

struct Cache {
    struct Entry {
        // The bundle it was read from; a bundle opened again (a newer download) is read again,
        // and compiled again unless its text and the assets it names are unchanged.
        std::weak_ptr<AssetBundle> bundle;
        // Shared with byName and with builds in progress, so replacing an entry never pulls a
        // template from under a running build.
        std::shared_ptr<const C> compiled;
        TextDigest text;
    };
    // By where the text came from: a bundle's file and asset name, or the built-in file.
    std::map<std::string, Entry, std::less<>> bySource;
    // The last compiled under each name, still usable once its bundle is closed.
    std::map<std::string, std::shared_ptr<const C>, std::less<>> byName;
    bool conflictsReported = false;
};

// Created on the first call, so it exists even when that call comes during static initialization.
Cache& cache() {
    static Cache c;
    return c;
}

void LogAll(const std::vector<TemplateError>& errors) {
    for (const TemplateError& e : errors)
        Log::Error("Template error: " + e.ToString());
}

std::string BuiltInPath(std::string_view name) {
    return Files::Combine(Files::Combine(Paths::assetsPath(), "templates"), std::string(name) + ".json");
}

// A template asset with data in a loaded bundle.
std::shared_ptr<AssetBundle> BundleWith(std::string_view name, const BundleAsset*& asset) {
    for (auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        const BundleAsset* a = bundle->Find(name);
        // An asset listed without a file has nothing to read, so the search goes on to the next
        // bundle. The first match wins, and `asset` stays untouched when there is none.
        if (a != nullptr && a->type == "template" && !a->file.empty()) {
            asset = a;
            return bundle;
        }
    }
    return nullptr;
}

// Stores a result under both its source and its name, even one with errors or no nodes, so a
// broken text is not compiled again on every request. Logging here rather than in Build reports
// compile errors when a result is stored, not each time it is built. `compiled` must not be null.
std::shared_ptr<const C> Remember(std::string source, std::string_view name,
                                  std::shared_ptr<const C> compiled,
                                  const std::shared_ptr<AssetBundle>& bundle = nullptr,
                                  TextDigest text = {}) {
    LogAll(compiled->errors);
    Cache& c = cache();
    c.bySource[std::move(source)] = {bundle, compiled, text};
    c.byName[std::string(name)] = compiled;
    return compiled;
}

// True for a template that names no assets: it depends on its text alone.
bool AssetsUnchanged(const C& compiled) {
    return std::all_of(compiled.assetUses.begin(), compiled.assetUses.end(),
                       [](const CompileContext::AssetUse& use) { return use.Current(); });
}

std::shared_ptr<const C> Lookup(std::string_view name) {
    Cache& c = cache();
    // The flag is raised before the loop, so conflicts are logged on the first lookup and again
    // only after ClearCache has reset it.
    if (!c.conflictsReported) {
        c.conflictsReported = true;
        for (const std::string& n : TemplateRegistry::Conflicts())
            Log::Error("Template type \"" + n + "\" is registered twice; the second is ignored");
    }
    const BundleAsset* asset = nullptr;
    if (auto bundle = BundleWith(name, asset)) {
        // The line break keeps path and name apart: without it, "a" with "bc" and "ab" with "c"
        // would share a key.
        std::string source = bundle->path() + "\n" + std::string(name);
        const auto it = c.bySource.find(source);
        // Compares bundle objects, not paths. A bundle that was closed and opened again is a new
        // object, and an expired pointer locks to null, so both go on to the text check below.
        if (it != c.bySource.end() && it->second.bundle.lock() == bundle) return it->second.compiled;
        const std::string file = bundle->name() + "/" + asset->file;
        auto text = bundle->LoadText(name);
        // A bundle that lists the template but cannot deliver it ends the lookup; an older result
        // or the built-in file is not used in its place.
        if (!text) {
            Log::Error("Template error: " + file + ": cannot be read");
            return nullptr;
        }
        const TextDigest digest(*text);
        // The text alone is not enough, since the assets it names may have changed with the new
        // bundle. When both are unchanged, the old result is stored again with the new bundle, so
        // the next lookup stops at the pointer comparison above.
        if (it != c.bySource.end() && it->second.text == digest && AssetsUnchanged(*it->second.compiled))
            return Remember(std::move(source), name, it->second.compiled, bundle, digest);
        auto compiled = TemplateCompiler::Compile(*text, file, std::string(name));
        return Remember(std::move(source), name, std::move(compiled), bundle, digest);
    }
    // Serves templates whose bundle has closed as well as built-in ones already read. As this
    // comes before the disk, an edited built-in file is noticed only after ClearCache.
    if (auto it = c.byName.find(name); it != c.byName.end()) return it->second;
    if (!Files::IsPlainFileName(name)) return nullptr;
    const std::string path = BuiltInPath(name);
    std::string text;
    // Nothing is stored for a file that cannot be read, so a later request tries the disk again.
    if (!Files::ReadAllText(path, text)) return nullptr;
    return Remember(
        path, name,
        TemplateCompiler::Compile(text, "templates/" + std::string(name) + ".json", std::string(name)));
}

// One build: the references waiting for the tree, the errors, and the templates being instanced
// (a template that instances itself, directly or not, would never end).
class Builder {
  public:
    explicit Builder(std::vector<TemplateError>& errors) : _errors(errors), _ac(errors) {}

    GameObject* BuildTemplate(const std::shared_ptr<const C>& t, Transform* parent) {
        // The name stays on the stack only while its own nodes are built. Two sibling instances of
        // one template are therefore fine, while one nested inside itself is caught.
        _stack.push_back(t->name);
        Note(*t);
        GameObject* root = BuildNode(t->root, parent, nullptr);
        _stack.pop_back();
        return root;
    }

    // Runs after the last node is created, because a path may lead to a node that comes later in
    // the tree than the component holding it.
    void Finish(GameObject* treeRoot) { _ac.ResolveAll(treeRoot); }

  private:
    // Adds a template's compile errors once per build, however many times it is instanced. They
    // are not logged here because that happened when it was compiled.
    void Note(const C& t) {
        if (std::find(_seen.begin(), _seen.end(), &t) != _seen.end()) return;
        _seen.push_back(&t);
        _errors.insert(_errors.end(), t.errors.begin(), t.errors.end());
    }

    void Error(const TemplateError& where, std::string message) {
        TemplateError e = where;
        e.message = std::move(message);
        Log::Error("Template error: " + e.ToString());
        _errors.push_back(std::move(e));
    }

    // `scope` is the root of the file the node was written in (null: this node is that root).
    GameObject* BuildNode(const C::Node& n, Transform* parent, GameObject* scope) {
        if (!n.instance.empty()) return BuildInstance(n, parent, scope);
        // An inheriting node becomes a rect only under a rect parent; with no parent the cast
        // gives null and the node gets a plain transform.
        const bool rect = n.kind == C::Node::TransformKind::Rect ||
                          (n.kind == C::Node::TransformKind::Inherit && dynamic_cast<RectTransform*>(parent));
        GameObject* go =
            rect ? GameObject::Create<RectTransform>(n.name, parent) : GameObject::Create(n.name, parent);
        if (scope == nullptr) scope = go;
        // A node without "pos" sits on its anchors, whatever its parent's pivot and size.
        if (auto* rt = dynamic_cast<RectTransform*>(go->transform()))
            rt->SetAnchoredPosition(Vector2::zero());
        Place(go, n.placement, n.where);
        // Components are written before the children exist, so a reference to a child has to be
        // deferred by its writer.
        AddComponents(go, n.components, scope);
        for (const C::Node& child : n.children)
            BuildNode(child, go->transform(), scope);
        if (!n.active) go->SetActive(false);
        return go;
    }

    GameObject* BuildInstance(const C::Node& n, Transform* parent, GameObject* scope) {
        GameObject* go = nullptr;
        // With A and B on the stack, a node in B that instances A is reported as "instance cycle:
        // A -> B -> A".
        const bool cycle = std::find(_stack.begin(), _stack.end(), n.instance) != _stack.end();
        if (cycle) {
            std::string chain;
            for (const std::string& s : _stack)
                chain += s + " -> ";
            Error(n.where, "instance cycle: " + chain + n.instance);
        } else if (auto t = Lookup(n.instance)) {
            if (t->nodeCount > 0)
                go = BuildTemplate(t, parent);
            else
                Note(*t);
        } else if (Templates::Has(n.instance)) {
            // A template a game part builds in code.
            go = Templates::Instantiate(n.instance, parent);
        } else {
            Error(n.where, "no template \"" + n.instance + "\"");
        }
        if (go == nullptr) {
            // Built without the instance, so the rest of the tree keeps its places.
            const std::string name = n.overrides.name.value_or(n.instance);
            go = dynamic_cast<RectTransform*>(parent) ? GameObject::Create<RectTransform>(name, parent)
                                                      : GameObject::Create(name, parent);
        }
        // Still null only when the instance is itself the root of its file. The instanced template
        // got its own scope in BuildTemplate; this one serves the overrides and additions written
        // in the outer file.
        if (scope == nullptr) scope = go;
        // Overrides go first so that they find the components the instance came with, not those
        // added on the next line.
        ApplyOverride(go, n.overrides, scope);
        AddComponents(go, n.components, scope);
        for (const C::Node& child : n.children)
            BuildNode(child, go->transform(), scope);
        return go;
    }

    void ApplyOverride(GameObject* go, const C::Override& o, GameObject* scope) {
        if (o.name) go->SetName(*o.name);
        Place(go, o.placement, o.where);
        for (const C::Component& c : o.components) {
            Component* target = c.type->find(go);
            if (target == nullptr) {
                Error(c.where, "the instance has no " + c.type->name + " at \"" + go->name() + "\"");
                continue;
            }
            Write(target, c, go, scope);
        }
        // Each nested override is applied to the object its path led to, and that object is the
        // starting point for the paths inside it. A path that fails skips its whole branch, but
        // its siblings still apply.
        for (const C::Override& sub : o.nodes) {
            std::string error;
            GameObject* at = ApplyContext::Resolve(go, scope, go, sub.path, error);
            if (at == nullptr) {
                Error(sub.where, error);
                continue;
            }
            ApplyOverride(at, sub, scope);
        }
        // Added after the nested overrides, so a new child cannot be picked up by a path meant for
        // the instance's own nodes.
        for (const C::Node& child : o.children)
            BuildNode(child, go->transform(), scope);
        // Unlike BuildNode, this also acts on true, so an override can switch on a node the
        // template left inactive.
        if (o.active) go->SetActive(*o.active);
    }

    static Component* Added(GameObject* go, const C::Component& c) { return c.type->add(go); }

    void AddComponents(GameObject* go, const std::vector<C::Component>& list, GameObject* scope) {
        for (const C::Component& c : list) {
            Component* added = Added(go, c);
            if (added == nullptr) {
                Error(c.where, "could not be added");
                continue;
            }
            Write(added, c, go, scope);
        }
    }

    void Write(Component* target, const C::Component& c, GameObject* go, GameObject* scope) {
        if (c.enabled) target->SetEnabled(*c.enabled);
        // Writers cast the void pointer straight back to the concrete class, so it must come from
        // the type's own cast; the Component address may differ when a class has several bases.
        void* self = c.type->cast(target);
        // One context serves the whole build, so it must be pointed at this node before any writer
        // runs.
        _ac.SetNode(go, scope);
        for (const TemplateWriter& w : c.writers)
            w(self, _ac);
    }

    // Writes only the values that were given. On a rect, pos follows the anchors, pivot, size and
    // offsets, so none of those setters can run after it and move the node again.
    void Place(GameObject* go, const C::Placement& p, const TemplateError& where) {
        Transform* t = go->transform();
        if (auto* rt = dynamic_cast<RectTransform*>(t)) {
            if (p.anchorMin) rt->SetAnchorMin(*p.anchorMin);
            if (p.anchorMax) rt->SetAnchorMax(*p.anchorMax);
            if (p.pivot) rt->SetPivot(*p.pivot);
            if (p.size) rt->SetSizeDelta(*p.size);
            if (p.offsetMin) rt->SetOffsetMin(*p.offsetMin);
            if (p.offsetMax) rt->SetOffsetMax(*p.offsetMax);
            if (p.pos) rt->SetAnchoredPosition3D(*p.pos);
        } else {
            // Only the rect values are dropped here; position, rotation and scale still apply.
            if (p.rectOnly())
                Error(where, "anchors, pivot and size need a rect; this node has a plain transform");
            if (p.pos) t->SetLocalPosition(*p.pos);
        }
        if (p.rot) t->SetLocalEulerAngles(*p.rot);
        if (p.scale) t->SetLocalScale(*p.scale);
    }

    std::vector<TemplateError>& _errors;
    ApplyContext _ac;
    std::vector<std::string> _stack;
    // Addresses used only for comparison, never followed.
    std::vector<const C*> _seen;
};

}  // namespace

void TemplateLibrary::Install() {
    static bool installed = false;
    // Every call after the first returns here, so the source and the module are registered once.
    if (installed) return;
    installed = true;
    Templates::SetSource({[](std::string_view name) { return TemplateLibrary::Has(name); },
                          [](std::string_view name, Transform* parent) {
                              return TemplateLibrary::Instantiate(name, parent);
                          }});
    Engine::RegisterModule("templates", {}, [] { TemplateLibrary::ClearCache(); });
}

// Follows the order of Lookup without reading or compiling anything. True therefore does not
// promise a build: a listed template may still turn out unreadable or empty.
bool TemplateLibrary::Has(std::string_view name) {
    const BundleAsset* asset = nullptr;
    if (BundleWith(name, asset)) return true;
    if (cache().byName.find(name) != cache().byName.end()) return true;
    return Files::IsPlainFileName(name) && Files::FileExists(BuiltInPath(name));
}

namespace {

GameObject* Build(const std::shared_ptr<const C>& compiled, Transform* parent,
                  std::vector<TemplateError>* errors) {
    std::vector<TemplateError> local;
    std::vector<TemplateError>& sink = errors ? *errors : local;
    // No Builder is made for an empty template, so its errors are copied here and no object is
    // created.
    if (compiled->nodeCount == 0) {
        sink.insert(sink.end(), compiled->errors.begin(), compiled->errors.end());
        return nullptr;
    }
    // Declared before the builder and alive until the return, so Awake and OnEnable wait until
    // Finish has resolved the references. Ending it sooner would wake components whose references
    // are still unset.
    GameObject::HierarchyBuild wake;
    Builder builder(sink);
    GameObject* root = builder.BuildTemplate(compiled, parent);
    builder.Finish(root);
    return root;
}

}  // namespace

GameObject* TemplateLibrary::Instantiate(std::string_view name, Transform* parent,
                                         std::vector<TemplateError>* errors) {
    auto compiled = Lookup(name);
    if (!compiled) {
        if (errors) errors->push_back({{}, {}, {}, "no template \"" + std::string(name) + "\""});
        return nullptr;
    }
    return Build(compiled, parent, errors);
}

GameObject* TemplateLibrary::InstantiateText(std::string_view text, const std::string& file,
                                             Transform* parent, std::vector<TemplateError>* errors) {
    std::shared_ptr<const C> compiled = TemplateCompiler::Compile(text, file);
    // This path bypasses Remember, which logs for cached templates, so the errors are logged here.
    // The text is compiled anew on every call.
    LogAll(compiled->errors);
    return Build(compiled, parent, errors);
}

std::vector<TemplateError> TemplateLibrary::Check(std::string_view name) {
    // Goes through the cache, so a first check also compiles and logs, and a later build reuses
    // the result.
    auto compiled = Lookup(name);
    if (!compiled) return {{{}, {}, {}, "no template \"" + std::string(name) + "\""}};
    return compiled->errors;
}

void TemplateLibrary::ClearCache() {
    cache() = Cache{};
}

}  // namespace engine
