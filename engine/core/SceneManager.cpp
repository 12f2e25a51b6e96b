/*
 * Replaces the active scene by running the builder registered under the new scene's name. Load
 * requests only record what is wanted: LoadScene keeps one pending name, LoadAsync queues an
 * operation. ActivationStep acts on them later, so code in a scene can ask for its replacement
 * without that scene being destroyed during the call. Both paths end in Activate, which removes
 * the old scene, builds the new one and raises the events.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

struct SceneEntry {
    int buildIndex = -1;
    SceneManager::Builder builder;
    int framesToLoad = 1;
};

struct SceneState {
    std::map<std::string, SceneEntry, std::less<>> registry;
    Scene active{1, "", -1};
    int nextHandle = 2;
    std::optional<std::string> pendingLoad;
    std::vector<std::shared_ptr<AsyncOperation>> ops;
    std::uint64_t nextOrder = 1;
    int loadingPriority = 0;
};

SceneState& ss() {
    static SceneState s;
    return s;
}

// Scans in name order, so if two scenes share an index, the name that sorts first wins.
const std::string* NameOfIndex(int buildIndex) {
    for (const auto& [name, e] : ss().registry) {
        if (e.buildIndex == buildIndex) return &name;
    }
    return nullptr;
}

}  // namespace

Event<const Scene&>& SceneManager::sceneLoaded() {
    static Event<const Scene&> e;
    return e;
}

Event<const Scene&>& SceneManager::sceneUnloaded() {
    static Event<const Scene&> e;
    return e;
}

// Registering a name again replaces its entry, and a negative frame count becomes 0.
void SceneManager::RegisterScene(std::string name, int buildIndex, Builder builder, int framesToLoad) {
    ss().registry[std::move(name)] = SceneEntry{buildIndex, std::move(builder), std::max(0, framesToLoad)};
}

bool SceneManager::HasScene(std::string_view name) {
    return ss().registry.find(name) != ss().registry.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered.");
        return;
    }
    // A second call before the next ActivationStep overwrites the first, so the last registered
    // name asked for wins.
    ss().pendingLoad = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
    if (const std::string* name = NameOfIndex(buildIndex)) {
        LoadScene(*name);
    } else {
        Log::Error("No scene has build index " + std::to_string(buildIndex) + ".");
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view name) {
    auto& s = ss();
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = std::string(name);
    op->_requestFrame = Time::frameCount();
    op->_order = s.nextOrder++;
    // Taken at the time of the request; changing the loading priority later does not reorder
    // operations already queued.
    op->_priority = s.loadingPriority;
    s.ops.push_back(op);
    return op;
}

Scene SceneManager::GetActiveScene() {
    return ss().active;
}
const std::string& SceneManager::activeSceneName() {
    return ss().active.name;
}
int SceneManager::activeSceneBuildIndex() {
    return ss().active.buildIndex;
}
int SceneManager::activeSceneHandle() {
    return ss().active.handle;
}

Scene SceneManager::dontDestroyOnLoadScene() {
    return Scene{World::kDontDestroyOnLoadScene, "DontDestroyOnLoad", -1};
}
int SceneManager::dontDestroyOnLoadHandle() {
    return World::kDontDestroyOnLoadScene;
}

void SceneManager::SetBackgroundLoadingPriority(int priority) {
    ss().loadingPriority = priority;
}
int SceneManager::backgroundLoadingPriority() {
    return ss().loadingPriority;
}

namespace {

void Activate(const std::string& name, const std::shared_ptr<AsyncOperation>& op) {
    auto& s = ss();
    auto it = s.registry.find(name);
    if (it == s.registry.end()) return;
    World& world = World::Get();
    // The old scene goes first (disabled, then destroyed), so nothing of it sees the new one.
    const Scene old = s.active;
    world.DestroyScene(old.handle, false);
    SceneManager::sceneUnloaded().Invoke(old);
    // Each activation takes a new handle, even for the same scene: the first load gets 2, a reload
    // gets 3. sceneUnloaded is raised before this, so its listeners still see the old scene as
    // active.
    s.active = Scene{s.nextHandle++, name, it->second.buildIndex};
    world.SetActiveScene(s.active.handle);
    SceneManager::Builder builder = it->second.builder;  // a builder may register scenes
    {
        GameObject::HierarchyBuild build;
        if (builder) builder();
    }
    Scene loaded = s.active;
    SceneManager::sceneLoaded().Invoke(loaded);
    if (op) op->completed.Invoke();
}

}  // namespace

void SceneManager::ActivationStep() {
    auto& s = ss();
    if (s.pendingLoad) {
        std::string name = std::move(*s.pendingLoad);
        // Cleared before activating, so a LoadScene call made by the builder or a listener is kept
        // for the next step.
        s.pendingLoad.reset();
        Activate(name, nullptr);
        return;
    }
    if (s.ops.empty()) return;
    // One load at a time: the one under way, else the highest priority (then the oldest).
    auto current =
        std::find_if(s.ops.begin(), s.ops.end(), [](const auto& op) { return op->_framesLoaded > 0; });
    // With priorities 0, 5 and 5 requested in that order, the second is chosen.
    if (current == s.ops.end()) {
        current = std::min_element(s.ops.begin(), s.ops.end(), [](const auto& a, const auto& b) {
            return a->_priority != b->_priority ? a->_priority > b->_priority : a->_order < b->_order;
        });
    }
    // Keeps the operation alive after it leaves the queue, even if the caller dropped its pointer.
    std::shared_ptr<AsyncOperation> op = *current;
    if (op->_requestFrame >= Time::frameCount()) return;  // loading starts the frame after the request
    auto it = s.registry.find(op->_sceneName);
    int frames = it == s.registry.end() ? 0 : it->second.framesToLoad;
    if (op->_framesLoaded < frames) ++op->_framesLoaded;
    // Counted as started even with zero frames to load.
    op->_framesLoaded = std::max(op->_framesLoaded, 1);
    // Loading fills the first 0.9: with 3 frames it goes 0.3, 0.6, 0.9, and with 0 frames it is
    // 0.9 at once.
    op->_progress =
        frames == 0 ? 0.9f : 0.9f * static_cast<float>(std::min(op->_framesLoaded, frames)) / frames;
    // An operation held back stays at 0.9 and, being under way, keeps the others from loading
    // until it may activate.
    if (op->_framesLoaded < frames || !op->_allowSceneActivation) return;
    // Erased before Activate, whose builder and listeners may call LoadAsync and so invalidate
    // `current`.
    s.ops.erase(current);
    op->_progress = 1.0f;
    op->_isDone = true;
    Activate(op->_sceneName, op);
}

// Queued operations are dropped without completing. Handles restart, so 1 is the active scene
// again and the next load gets 2.
void SceneManager::Reset() {
    auto& s = ss();
    s.registry.clear();
    s.active = Scene{1, "", -1};
    s.nextHandle = 2;
    s.pendingLoad.reset();
    s.ops.clear();
    s.nextOrder = 1;
    s.loadingPriority = 0;
    sceneLoaded().RemoveAll();
    sceneUnloaded().RemoveAll();
    World::Get().SetActiveScene(1);
}

}  // namespace engine
