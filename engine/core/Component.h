#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class RenderNode;

// A behaviour attached to a GameObject. The engine calls the lifecycle hooks:
// Awake when the object first becomes active; OnEnable each time it becomes active and enabled;
// Start once, at the first Start pass after that (never in the frame it was created);
// Update and LateUpdate each frame while active and enabled; OnDisable; OnDestroy.
class Component : public Object {
  public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Its object is active in the hierarchy and it is enabled (and it was not destroyed).
    bool isActiveAndEnabled() const;
    // This component as a render node, or null: the drawing walk asks every component, so this
    // stands in for a cast.
    RenderNode* asRenderNode() const { return _asRenderNode; }

    // Runs the routine up to its first wait. On an inactive object logs an error and does nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // An engine part with no Start, Update or LateUpdate of its own names its own class here
    // (`return &typeid(Graphic);`) and the frame skips it. That holds for the exact class only: a
    // subclass, which may override the hooks, is started and updated like any other component.
    virtual const std::type_info* quietClass() const { return nullptr; }

  private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    friend class RenderNode;

    GameObject* _gameObject = nullptr;
    RenderNode* _asRenderNode = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledState = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    bool _onDestroyCalled = false;
    bool _dead = false;
    bool _wantsUpdates = false;
    std::uint32_t _routineCount = 0;
};

}  // namespace engine

// The template members above need GameObject; including it here keeps any include order working.
#ifndef ENGINE_CORE_DEFER_GAMEOBJECT
#include "engine/core/GameObject.h"
#endif
