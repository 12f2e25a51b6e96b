#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/template/TemplateError.h"

namespace engine {

class GameObject;

// A path written in a template and the place it was written, shared by every build of it.
struct TemplatePathSpec {
    std::string path;
    TemplateError where;
};

// What a compiled field writes through while a template is built: the node it is on, the scope its
// paths start from, and the references that wait until the whole tree exists.
class ApplyContext {
  public:
    // Gets the object the path found; false with a message when it does not fit (no such component).
    using Assign = std::function<bool(GameObject* found, std::string& error)>;

    explicit ApplyContext(std::vector<TemplateError>& errors) : _errors(errors) {}

    GameObject* node() const { return _node; }
    // Finds the path from the current node once the tree is built, then hands the object over.
    void Defer(std::shared_ptr<const TemplatePathSpec> spec, Assign assign);
    void Error(const TemplateError& where, std::string message);

    // The builder's side. `scope` is the root of the template file the values were written in
    // ("/" starts there); paths never leave `treeRoot`.
    void SetNode(GameObject* node, GameObject* scope) {
        _node = node;
        _scope = scope;
    }
    void ResolveAll(GameObject* treeRoot);

    // "Child/Grandchild" from `from`; ".." goes up, "." stays; a leading "/" starts at `scope`.
    // Null with the reason in error when nothing is there.
    static GameObject* Resolve(GameObject* from, GameObject* scope, GameObject* treeRoot,
                               std::string_view path, std::string& error);

  private:
    struct Pending {
        GameObject* from;
        GameObject* scope;
        std::shared_ptr<const TemplatePathSpec> spec;
        Assign assign;
    };
    std::vector<TemplateError>& _errors;
    std::vector<Pending> _pending;
    GameObject* _node = nullptr;
    GameObject* _scope = nullptr;
};

}  // namespace engine
