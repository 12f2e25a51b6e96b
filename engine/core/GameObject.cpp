/*
 * Creates game objects, attaches components and forwards activation, lookup, destruction and scene
 * moves to the World. The object owns its components, the transform being the first of them, while
 * the World adopts the object itself, so callers hold plain pointers that they must not delete.
 * Changes that can alter the picture ask for a redraw before the World acts on them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWith(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), std::move(transform)));
    return World::Get().Adopt(std::move(go), parent);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Stored before the World is told, so the component already belongs to the object when
    // OnAttached handles it. Render nodes are also listed apart, as a second pointer to the same
    // component.
    _components.push_back(std::move(component));
    if (RenderNode* n = raw->asRenderNode()) _renderNodes.push_back(n);
    World::Get().OnAttached(this, raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _dead) return;
    _activeSelf = active;
    Redraw::Request();
    World::Get().RefreshActive(this);
}

// A plain name goes to the World's lookup; a path is walked from the roots. "/Canvas/Panel/Title"
// splits into the root "Canvas" and the rest "Panel/Title". Several roots may share a name, so a
// root without an active match is passed over and the search goes on.
GameObject* GameObject::Find(std::string_view name) {
    if (name.find('/') == std::string_view::npos) return World::Get().FindByName(std::string(name));
    if (name.front() == '/') name.remove_prefix(1);
    std::size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    for (Transform* root : World::Get().roots()) {
        GameObject* go = root->gameObject();
        if (go->name() != first || !go->activeInHierarchy()) continue;
        Transform* t = rest.empty() ? root : root->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

void GameObject::Destroy(Object* obj) {
    World::Get().QueueDestroy(obj);
}

void GameObject::Destroy(Object* obj, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Destroy(obj);
        return;
    }
    // The delay becomes a due moment on the scaled game clock: at time 10.0 with a delay of 2.5,
    // it is due at 12.5.
    World::Get().QueueDestroy(obj, Time::timeAsDouble() + delaySeconds);
}

void GameObject::DontDestroyOnLoad(Object* obj) {
    // Takes a game object or a component of one. Null, or a component not attached to an object,
    // falls through both casts and is ignored.
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (!go) return;
    // Scenes are drawn in their order: moving a tree to another scene may reorder it.
    Redraw::Request();
    // The whole tree moves from its root, even when a child was passed in.
    World::Get().SetSceneOfTree(go->transform()->root()->gameObject(), World::kDontDestroyOnLoadScene);
}

std::size_t GameObject::ObjectCount() {
    return World::Get().objectCount();
}

GameObject* GameObject::ObjectAt(std::size_t index) {
    return World::Get().objectAt(index);
}

// Pair each call with EndHierarchyBuild: components can stay un-awoken during a build, and its end
// finishes waking them.
void GameObject::BeginHierarchyBuild() {
    World::Get().BeginBuild();
}

void GameObject::EndHierarchyBuild() {
    World::Get().EndBuild();
}

}  // namespace engine
