/*
 * Owns the GameObjects and drives the callbacks of their components, from Awake and OnEnable
 * through Start, Update and LateUpdate to OnDisable and OnDestroy. Attaching inside a build only
 * records the object, and the outermost EndBuild wakes what was recorded. Destroy requests are
 * queued by id and carried out in DestroyStep, which marks things dead, and Collect frees them
 * once the lists of raw pointers are compacted. Flags on each component are set before its
 * callback runs, so a callback that leads back here doesn't repeat it.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

void SetActiveFlags(GameObject* go, bool parentActive, bool& anyChange);

}  // namespace

bool World::WantsUpdates(const Component* c) {
    const std::type_info* quiet = c->quietClass();
    // A class names itself as quiet, and a subclass that inherits the answer no longer matches its
    // own type. A plain Transform is skipped, while a class derived from it gets updates unless it
    // overrides quietClass.
    return !quiet || *quiet != typeid(*c);
}

World& World::Get() {
    // Never destroyed: Engine::Shutdown is the teardown. A process that exits without it must not run
    // component destructors against registries that static destruction has already taken down.
    static World* w = new World();
    return *w;
}

GameObject* World::Adopt(std::unique_ptr<GameObject> owned, Transform* parent) {
    GameObject* go = owned.get();
    Transform* t = go->_transform;
    // An object made under a dead parent becomes a root of the active scene instead.
    if (parent && parent->gameObject()->_dead) parent = nullptr;
    if (parent) {
        t->_parent = parent;
        parent->_children.push_back(t);
        go->_scene = parent->gameObject()->_scene;
        go->_activeInHierarchy = parent->gameObject()->_activeInHierarchy;
    } else {
        AddRoot(t);
        go->_scene = _activeScene;
        go->_activeInHierarchy = true;
    }
    // Stored before OnAttached, because an Awake run there may already search the object list.
    _objects.push_back(std::move(owned));
    OnAttached(go, t);
    if (parent) parent->OnChildrenChanged();
    return go;
}

void World::OnAttached(GameObject* go, Component* c) {
    c->_gameObject = go;
    c->_wantsUpdates = WantsUpdates(c);
    // Attachment order is therefore the order of Update and LateUpdate.
    if (c->_wantsUpdates) _updating.push_back(c);
    if (_buildDepth > 0) {
        // Each attached component comes through here, and the flag keeps its object in the list
        // once.
        if (!go->_inBuild) {
            go->_inBuild = true;
            _built.push_back(go);
        }
        return;
    }
    WakeComponent(c);
}

void World::BeginBuild() {
    ++_buildDepth;
}

void World::EndBuild() {
    // An EndBuild without a build is ignored, and a nested one only counts down: from depth 2
    // nothing wakes, from depth 1 everything recorded does.
    if (_buildDepth == 0 || --_buildDepth > 0) return;
    std::vector<GameObject*> built;
    // Swapped out first, because an Awake below may open a build of its own and fill the list
    // again.
    built.swap(_built);
    // Only the topmost built objects are walked; their walk covers what was built under them.
    std::vector<GameObject*> tops;
    for (GameObject* go : built) {
        if (go->_dead) continue;
        bool covered = false;
        // If A, its child B and B's child C were all built, only A is a top. An object built under
        // an older parent is a top itself.
        for (Transform* p = go->_transform->_parent; p && !covered; p = p->_parent) {
            covered = p->gameObject()->_inBuild;
        }
        if (!covered) tops.push_back(go);
    }
    // Cleared before anything wakes, so a build opened by an Awake can record these objects again.
    for (GameObject* go : built)
        go->_inBuild = false;
    for (GameObject* go : tops) {
        if (!go->_dead) WakeTree(go);
    }
}

void World::WakeComponent(Component* c) {
    GameObject* go = c->_gameObject;
    // Components of an inactive object get no Awake yet; it comes when the object is first
    // activated.
    if (!go || !go->_activeInHierarchy || c->_dead) return;
    if (!c->_awoken) {
        c->_awoken = true;
        Call(c, "Awake", [c] { c->Awake(); });
    }
    // Tested again because Awake may have deactivated the object or disabled the component. A
    // disabled component still gets its Awake, but no OnEnable.
    if (go->_activeInHierarchy && c->_enabled && !c->_enabledState && !c->_dead) {
        c->_enabledState = true;
        Call(c, "OnEnable", [c] { c->OnEnable(); });
        QueueStart(c);
    }
}

void World::Wake(GameObject* go) {
    // Index loop: an Awake may add components.
    for (std::size_t i = 0; i < go->_components.size() && go->_activeInHierarchy; ++i) {
        WakeComponent(go->_components[i].get());
    }
}

void World::WakeTree(GameObject* go) {
    if (!go->_activeInHierarchy || go->_dead) return;
    Wake(go);
    auto& children = go->_transform->_children;
    for (std::size_t i = 0; i < children.size(); ++i)
        WakeTree(children[i]->gameObject());
}

// Callers clear the active flags of the whole tree first, so each OnDisable already sees its
// object as inactive. Parents are handled before their children.
void World::DisableTree(GameObject* go) {
    for (std::size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (c->_enabledState) {
            c->_enabledState = false;
            Call(c, "OnDisable", [c] { c->OnDisable(); });
        }
        // Outside the test above, so routines of a component that wasn't enabled are stopped as
        // well.
        if (c->_routineCount > 0) RoutineScheduler::StopAllFor(c);
    }
    auto& children = go->_transform->_children;
    for (std::size_t i = 0; i < children.size(); ++i)
        DisableTree(children[i]->gameObject());
}

namespace {

// Sets the flags of the whole tree without running any callback, so the callbacks that follow see
// the final state everywhere. A child that is switched off itself stays inactive, with all below
// it, even when its parent turns active.
void SetActiveFlags(GameObject* go, bool parentActive, bool& anyChange) {
    bool now = parentActive && go->activeSelf();
    if (now != go->activeInHierarchy()) anyChange = true;
    World::SetActiveFlag(go, now);
    for (Transform* child : go->transform()->children())
        SetActiveFlags(child->gameObject(), now, anyChange);
}

}  // namespace

void World::SetActiveFlag(GameObject* go, bool active) {
    go->_activeInHierarchy = active;
}

void World::RefreshActive(GameObject* go) {
    if (go->_dead) return;
    Transform* parent = go->_transform->_parent;
    bool parentActive = !parent || parent->gameObject()->_activeInHierarchy;
    bool now = parentActive && go->_activeSelf;
    // Switching an object on under an inactive parent ends here, as it was and remains inactive in
    // the hierarchy.
    if (now == go->_activeInHierarchy) return;
    bool anyChange = false;
    SetActiveFlags(go, parentActive, anyChange);
    if (now) {
        // Waking waits for the end of the build, while disabling below takes effect at once.
        if (_buildDepth > 0) {
            if (!go->_inBuild) {
                go->_inBuild = true;
                _built.push_back(go);
            }
        } else {
            WakeTree(go);
        }
    } else {
        DisableTree(go);
    }
}

void World::QueueStart(Component* c) {
    // Quiet components are never queued, so they get no Start either.
    if (c->_started || c->_startQueued || !c->_wantsUpdates) return;
    c->_startQueued = true;
    _startQueue.push_back(c);
}

void World::QueueDestroy(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->_destroyQueued || go->_dead) return;
        go->_destroyQueued = true;
        // The id is kept instead of the pointer, so an entry whose object has gone by the destroy
        // step can be skipped.
        _destroyQueue.push_back(go->GetInstanceID());
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->_destroyQueued || c->_dead) return;
        if (c->_gameObject && c == c->_gameObject->_transform) {
            Log::Error("Can't destroy the Transform of '" + c->name() + "'; destroy its GameObject instead.");
            return;
        }
        c->_destroyQueued = true;
        _destroyQueue.push_back(c->GetInstanceID());
    }
}

void World::QueueDestroy(Object* obj, double atTime) {
    if (!obj) return;
    // Sets no flag, so one object may have several timed entries. The first one due destroys it
    // and later ones find nothing.
    _timedDestroys.push_back({obj->GetInstanceID(), atTime});
}

void World::DestroyStep() {
    if (!_timedDestroys.empty()) {
        double now = Time::timeAsDouble();
        for (std::size_t i = 0; i < _timedDestroys.size();) {
            // The tolerance absorbs rounding in the summed time: ten steps of 0.1 add up to
            // slightly less than 1.0 and still count as 1.0. This is scaled time, so at scale 0
            // the entries wait.
            if (_timedDestroys[i].at <= now + 1e-9) {
                QueueDestroy(Object::FindAlive(_timedDestroys[i].id));
                _timedDestroys.erase(_timedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    // OnDestroy may destroy more; those go in the same step, within reason.
    for (int round = 0; round < 64 && !_destroyQueue.empty(); ++round) {
        // The scratch list is empty here, so after the swap new requests collect in an empty queue
        // for the next round. What is left after the last round stays queued for the next step.
        _destroyScratch.swap(_destroyQueue);
        for (InstanceId id : _destroyScratch) {
            Object* o = Object::FindAlive(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyNow(c);
            }
        }
        _destroyScratch.clear();
    }
    Collect();
}

void World::CallOnDestroyTree(GameObject* go) {
    for (std::size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        // A component that never had its Awake gets no OnDestroy.
        if (c->_awoken && !c->_onDestroyCalled) {
            c->_onDestroyCalled = true;
            Call(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
        // Done after the callback, which may itself have started a routine.
        if (c->_routineCount > 0) RoutineScheduler::StopAllFor(c);
    }
    auto& children = go->_transform->_children;
    for (std::size_t i = 0; i < children.size(); ++i)
        CallOnDestroyTree(children[i]->gameObject());
}

// Only marks and unregisters. The memory stays until Collect, because the update and start lists
// may still point at these components.
void World::MarkDeadTree(GameObject* go) {
    go->_dead = true;
    for (auto& c : go->_components) {
        c->_dead = true;
        c->Unregister();
    }
    go->Unregister();
    for (Transform* child : go->_transform->_children)
        MarkDeadTree(child->gameObject());
    _anyDead = true;
}

void World::DestroyNow(GameObject* go) {
    if (go->_dead) return;
    if (go->_activeInHierarchy) {
        bool anyChange = false;
        SetActiveFlags(go, false, anyChange);
        DisableTree(go);
    }
    CallOnDestroyTree(go);
    // One of the callbacks above may have destroyed this object already, and it must not be
    // unlinked twice.
    if (go->_dead) return;
    Transform* t = go->_transform;
    if (Transform* parent = t->_parent) {
        // Only the top is unlinked. Its descendants keep their links, which MarkDeadTree needs to
        // reach them.
        auto& sib = parent->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
        t->_parent = nullptr;
        if (!parent->gameObject()->_dead) parent->OnChildrenChanged();
    } else {
        RemoveRoot(t);
    }
    MarkDeadTree(go);
}

void World::DestroyNow(Component* c) {
    if (c->_dead) return;
    GameObject* go = c->_gameObject;
    if (c->_enabledState) {
        c->_enabledState = false;
        Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->_routineCount > 0) RoutineScheduler::StopAllFor(c);
    if (c->_awoken && !c->_onDestroyCalled) {
        c->_onDestroyCalled = true;
        Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    // Stopped a second time, since OnDestroy may have started new routines.
    if (c->_routineCount > 0) RoutineScheduler::StopAllFor(c);
    if (c->_dead) return;
    c->_dead = true;
    c->Unregister();
    if (RenderNode* n = c->asRenderNode()) {
        // The object's node list holds plain pointers and must let go of the component before it
        // is freed.
        auto& nodes = go->_renderNodes;
        nodes.erase(std::remove(nodes.begin(), nodes.end(), n), nodes.end());
    }
    auto& comps = go->_components;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            // Freed after the lists that point at it are compacted.
            _graveyard.push_back(std::move(*it));
            comps.erase(it);
            break;
        }
    }
    _anyDead = true;
}

void World::Collect() {
    if (!_anyDead) return;
    auto deadComponent = [](Component* c) { return c->_dead; };
    // These lists are filtered by reading _dead from the components, so this has to happen before
    // the objects and the graveyard are freed.
    std::erase_if(_updating, deadComponent);
    std::erase_if(_startQueue, deadComponent);
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& go) { return go->_dead; });
    _graveyard.clear();
    _anyDead = false;
}

void World::DestroyScene(int sceneHandle, bool allScenes) {
    std::vector<Transform*> doomed;
    for (Transform* t : _roots) {
        // Checking the roots is enough, because children carry the scene of their root and are
        // destroyed with it.
        if (allScenes || t->gameObject()->_scene == sceneHandle) doomed.push_back(t);
    }
    // Ids are looked up again in both loops, because a callback for one root may destroy another.
    std::vector<InstanceId> ids;
    ids.reserve(doomed.size());
    for (Transform* t : doomed)
        ids.push_back(t->gameObject()->GetInstanceID());
    // Whole scene disabled first, then destroyed.
    for (InstanceId id : ids) {
        auto* go = dynamic_cast<GameObject*>(Object::FindAlive(id));
        if (go && go->_activeInHierarchy) {
            bool anyChange = false;
            SetActiveFlags(go, false, anyChange);
            DisableTree(go);
        }
    }
    for (InstanceId id : ids) {
        if (auto* go = dynamic_cast<GameObject*>(Object::FindAlive(id))) DestroyNow(go);
    }
    Collect();
}

void World::StartPass() {
    // Components queued by a Start go into the other list and wait for the next pass.
    _startScratch.swap(_startQueue);
    for (std::size_t i = 0; i < _startScratch.size(); ++i) {
        Component* c = _startScratch[i];
        c->_startQueued = false;
        // A component disabled before its turn is dropped here. Its queue flag is already cleared,
        // so its next OnEnable queues it again.
        if (c->_dead || c->_started || !c->_enabledState) continue;
        c->_started = true;
        Call(c, "Start", [c] { c->Start(); });
    }
    _startScratch.clear();
}

void World::UpdatePass() {
    // Index loop: components added during Update are appended (and not started yet).
    for (std::size_t i = 0; i < _updating.size(); ++i) {
        Component* c = _updating[i];
        if (c->_started && c->_enabledState && !c->_dead) Call(c, "Update", [c] { c->Update(); });
    }
}

void World::LateUpdatePass() {
    for (std::size_t i = 0; i < _updating.size(); ++i) {
        Component* c = _updating[i];
        // The flags are read afresh, so a component disabled during Update gets no LateUpdate in
        // that frame.
        if (c->_started && c->_enabledState && !c->_dead) Call(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
}

// Indexes are used because a callback may add objects or components. Activity is tested for each
// component, so deactivating the object midway skips the rest. The callers test _awoken
// themselves, and disabled components are called too.
template <class F>
static void ForAwake(std::vector<std::unique_ptr<GameObject>>& objects, F f) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* go = objects[i].get();
        for (std::size_t k = 0; k < go->components().size(); ++k) {
            Component* c = go->components()[k].get();
            if (go->activeInHierarchy()) f(c);
        }
    }
}

void World::SendPause(bool paused) {
    ForAwake(_objects, [paused](Component* c) {
        if (c->_awoken && !c->_dead)
            Call(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    });
}

void World::SendFocus(bool focused) {
    ForAwake(_objects, [focused](Component* c) {
        if (c->_awoken && !c->_dead)
            Call(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
    });
}

void World::SendQuit() {
    ForAwake(_objects, [](Component* c) {
        if (c->_awoken && !c->_dead) Call(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    });
}

void World::AddRoot(Transform* t) {
    _roots.push_back(t);
}

void World::RemoveRoot(Transform* t) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), t), _roots.end());
}

void World::SetSceneOfTree(GameObject* go, int scene) {
    // Each object holds its own copy of the handle, so the whole subtree has to be rewritten.
    go->_scene = scene;
    for (Transform* child : go->_transform->_children)
        SetSceneOfTree(child->gameObject(), scene);
}

void World::Objects(std::vector<GameObject*>& out) const {
    out.clear();
    out.reserve(_objects.size());
    for (const auto& go : _objects) {
        // Dead objects stay in the list until Collect and are left out here.
        if (!go->_dead) out.push_back(go.get());
    }
}

GameObject* World::FindByName(const std::string& name) const {
    for (const auto& go : _objects) {
        // The earliest created match wins, and inactive objects are not found.
        if (!go->_dead && go->_activeInHierarchy && go->name() == name) return go.get();
    }
    return nullptr;
}

void World::Reset() {
    // OnDestroy may create objects; a few rounds catch those.
    for (int round = 0; round < 8 && !_objects.empty(); ++round) {
        // Drops a build that was left open, so objects created by a callback wake at once and get
        // their OnDestroy in the next round.
        _buildDepth = 0;
        DestroyScene(0, true);
    }
    // Whatever survived the rounds is freed here without further callbacks.
    _objects.clear();
    _updating.clear();
    _startQueue.clear();
    _startScratch.clear();
    _destroyQueue.clear();
    _destroyScratch.clear();
    _timedDestroys.clear();
    _graveyard.clear();
    _built.clear();
    _roots.clear();
    _buildDepth = 0;
    // Starts at 1 because handle 0 means no scene.
    _activeScene = 1;
    _anyDead = false;
}

}  // namespace engine
