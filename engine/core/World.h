#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/util/Log.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The engine's store of objects and the per-frame component passes. Internal to the core.
class World {
  public:
    static World& Get();

    // Creation and lifecycle.
    GameObject* Adopt(std::unique_ptr<GameObject> go, Transform* parent);
    void OnAttached(GameObject* go, Component* c);
    void BeginBuild();
    void EndBuild();
    bool building() const { return _buildDepth > 0; }
    // Sets activeInHierarchy of the subtree from its parent and runs the callbacks of the change.
    void RefreshActive(GameObject* go);
    void QueueStart(Component* c);
    static void SetActiveFlag(GameObject* go, bool active);
    // Runs a lifecycle hook; an exception is logged as an error and the frame goes on.
    template <class F>
    static void Call(Component* c, const char* hook, F&& f);
    void WakeComponent(Component* c);

    // Destroys.
    void QueueDestroy(Object* obj);
    void QueueDestroy(Object* obj, double atTime);
    void DestroyStep();
    // Disables and destroys every object of the scene now (handle 0: all scenes).
    void DestroyScene(int sceneHandle, bool allScenes);

    // Frame passes.
    void StartPass();
    void UpdatePass();
    void LateUpdatePass();
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();

    // Hierarchy.
    void AddRoot(Transform* t);
    void RemoveRoot(Transform* t);
    const std::vector<Transform*>& roots() const { return _roots; }
    std::vector<Transform*>& mutableRoots() { return _roots; }
    void SetSceneOfTree(GameObject* go, int scene);
    void Objects(std::vector<GameObject*>& out) const;
    std::size_t objectCount() const { return _objects.size(); }
    GameObject* objectAt(std::size_t i) const { return _objects[i].get(); }
    GameObject* FindByName(const std::string& name) const;

    int activeScene() const { return _activeScene; }
    void SetActiveScene(int handle) { _activeScene = handle; }
    static constexpr int kDontDestroyOnLoadScene = -1;

    void Reset();

  private:
    struct TimedDestroy {
        InstanceId id;
        double at;
    };

    // Whether the frame starts and updates it, from its most derived class.
    static bool WantsUpdates(const Component* c);
    void Wake(GameObject* go);
    void WakeTree(GameObject* go);
    void DisableTree(GameObject* go);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void MarkDeadTree(GameObject* go);
    void CallOnDestroyTree(GameObject* go);
    void Collect();

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _updating;  // components with Update/LateUpdate, creation order
    std::vector<Component*> _startQueue;
    std::vector<Component*> _startScratch;
    std::vector<InstanceId> _destroyQueue;
    std::vector<InstanceId> _destroyScratch;
    std::vector<TimedDestroy> _timedDestroys;
    std::vector<std::unique_ptr<Component>> _graveyard;
    std::vector<GameObject*> _built;
    std::vector<Transform*> _roots;
    std::vector<GameObject*> _scratchObjects;
    int _buildDepth = 0;
    int _activeScene = 1;
    bool _anyDead = false;
};

template <class F>
void World::Call(Component* c, const char* hook, F&& f) {
    // One failing behaviour must not stop the frame for every other one.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of '" + c->name() + "' failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of '" + c->name() + "' failed.");
    }
}

}  // namespace engine
