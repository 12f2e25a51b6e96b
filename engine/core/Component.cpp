/*
 * Links a component to its game object and the engine's services: name and transform come from the
 * object, routines go to the scheduler with this component as their owner, and enabling or
 * disabling leads to the lifecycle hooks.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

const std::string& Component::name() const {
    return _gameObject ? _gameObject->name() : Object::name();
}

// Renaming an attached component renames its whole object; the component's own name counts only
// while it has none.
void Component::SetName(std::string name) {
    if (_gameObject) {
        _gameObject->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Redraw::Request();
    if (!_gameObject || _dead) return;
    if (enabled) {
        // Not awake yet means a hierarchy build is running; its end does the rest.
        if (_awoken && _gameObject->activeInHierarchy()) World::Get().WakeComponent(this);
    } else if (_enabledState) {
        // Cleared before the hook runs, so code inside OnDisable that switches the component again
        // finds the earlier OnEnable already paired off.
        _enabledState = false;
        World::Call(this, "OnDisable", [this] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_dead && _gameObject && _gameObject->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    RoutineScheduler::Stop(handle, this);
}

void Component::StopAllRoutines() {
    RoutineScheduler::StopAllFor(this);
}

}  // namespace engine
