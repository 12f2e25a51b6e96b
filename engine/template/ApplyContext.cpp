/*
 * Gathers references between objects while a template tree is being built and settles them once it
 * is whole. Defer stores the current node and scope with each path, because SetNode will have
 * moved on by the time ResolveAll runs. A failed reference goes through Error to the log and the
 * caller's list, and the rest are still tried.
 */
#include "engine/template/ApplyContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

namespace engine {

void ApplyContext::Defer(std::shared_ptr<const TemplatePathSpec> spec, Assign assign) {
    _pending.push_back({_node, _scope, std::move(spec), std::move(assign)});
}

void ApplyContext::Error(const TemplateError& where, std::string message) {
    TemplateError e = where;
    e.message = std::move(message);
    Log::Error("Template error: " + e.ToString());
    _errors.push_back(std::move(e));
}

void ApplyContext::ResolveAll(GameObject* treeRoot) {
    // Assigning may defer nothing further, but keep to an index in case it does.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        // A copy, because an assign that defers more may reallocate _pending.
        Pending p = _pending[i];
        std::string error;
        GameObject* found = Resolve(p.from, p.scope, treeRoot, p.spec->path, error);
        if (found == nullptr || !p.assign(found, error)) Error(p.spec->where, error);
    }
    _pending.clear();
}

GameObject* ApplyContext::Resolve(GameObject* from, GameObject* scope, GameObject* treeRoot,
                                  std::string_view path, std::string& error) {
    const std::string whole(path);
    GameObject* at = from;
    // "/" alone gives the scope itself.
    if (path.starts_with('/')) {
        at = scope;
        path.remove_prefix(1);
    }
    while (at != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part == ".") continue;
        // "a//b" ends here, while the slash closing "a/" leaves nothing to read and is accepted.
        if (part.empty()) {
            error = "path \"" + whole + "\" has an empty name";
            return nullptr;
        }
        if (part == "..") {
            // Checked before each step up, so "../Icon" from the tree root fails even if the root
            // has a parent.
            if (at == treeRoot || at->transform()->parent() == nullptr) {
                error = "path \"" + whole + "\" leaves the template";
                return nullptr;
            }
            at = at->transform()->parent()->gameObject();
            continue;
        }
        GameObject* next = nullptr;
        // Among children of the same name the first wins.
        for (Transform* child : at->transform()->children()) {
            if (child->gameObject()->name() == part) {
                next = child->gameObject();
                break;
            }
        }
        at = next;
    }
    if (at == nullptr) error = "path \"" + whole + "\" resolves to nothing";
    return at;
}

}  // namespace engine
