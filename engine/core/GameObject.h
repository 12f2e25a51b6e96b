#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// A named node of a scene: an active flag, a Transform (always its first component) and other
// components. Objects are owned by the engine; create them with Create, remove them with Destroy.
class GameObject final : public Object {
  public:
    ~GameObject() override;

    // A new active object under `parent` (or at the root of the active scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same, with a derived transform (for example a UI RectTransform) as its Transform.
    template <class TTransform>
    requires std::is_base_of_v<Transform, TTransform>
    static GameObject* Create(std::string name, Transform* parent = nullptr) {
        return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
    }

    // First active object with that name, or the object at a '/'-separated path from a root.
    static GameObject* Find(std::string_view name);
    // Takes effect at the frame's destroy step. A GameObject takes its children and components
    // with it; a Component is removed from its object. Null and repeated calls are harmless.
    static void Destroy(Object* obj);
    // Same after `delaySeconds` of scaled time.
    static void Destroy(Object* obj, float delaySeconds);
    // Moves the object's root to the scene that survives scene changes.
    static void DontDestroyOnLoad(Object* obj);

    // First component of type T on an active object, in creation order.
    template <class T>
    static T* FindObjectOfType();
    // Every component of type T on active objects, in creation order.
    template <class T>
    static std::vector<T*> FindObjectsOfType();

    Transform* transform() const { return _transform; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Handle of the scene it belongs to (see SceneManager).
    int sceneHandle() const { return _scene; }
    // Destroy was called and its step has not come yet.
    bool isDestroying() const { return _destroyQueued; }

    // Outside a hierarchy build, Awake and OnEnable run before this returns (when the object is active).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        static_assert(!std::is_base_of_v<Transform, T>, "the Transform is given at creation");
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Its render nodes, in component order (the drawing walk reads these, not every component).
    const std::vector<RenderNode*>& renderNodes() const { return _renderNodes; }

    // Everything created between Begin and End is built first; then Awake and OnEnable run in
    // hierarchy order, so an Awake can find the objects built with it. Scene builds and
    // template copies do this themselves. Nests.
    static void BeginHierarchyBuild();
    static void EndHierarchyBuild();
    class HierarchyBuild {
      public:
        HierarchyBuild() { BeginHierarchyBuild(); }
        ~HierarchyBuild() { EndHierarchyBuild(); }
        HierarchyBuild(const HierarchyBuild&) = delete;
        HierarchyBuild& operator=(const HierarchyBuild&) = delete;
    };

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    Component* Attach(std::unique_ptr<Component> component);
    // Live objects in creation order, read in place (no copy) by the finders.
    static std::size_t ObjectCount();
    static GameObject* ObjectAt(std::size_t index);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::vector<std::unique_ptr<Component>> _components;
    std::vector<RenderNode*> _renderNodes;
    Transform* _transform = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    bool _dead = false;
    bool _inBuild = false;
    int _scene = 0;
};

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : _transform->children()) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType() {
    for (std::size_t i = 0, n = ObjectCount(); i < n; ++i) {
        GameObject* go = ObjectAt(i);
        if (go->_dead || !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    for (std::size_t i = 0, n = ObjectCount(); i < n; ++i) {
        GameObject* go = ObjectAt(i);
        if (go->_dead || !go->activeInHierarchy()) continue;
        for (const auto& c : go->components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
