#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

// A loaded scene. Handle 0 is none; the survive-scene-changes scene has its own handle.
struct Scene {
    int handle = 0;
    std::string name;
    int buildIndex = -1;

    bool IsValid() const { return handle != 0; }
};

// A background scene load. Progress reaches 0.9 after the builder's frames and holds there until
// activation is allowed; activation itself happens at a frame's activation step.
class AsyncOperation {
  public:
    float progress() const { return _progress; }
    bool isDone() const { return _isDone; }
    bool allowSceneActivation() const { return _allowSceneActivation; }
    // Never activates here; the next activation step does.
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }
    int priority() const { return _priority; }
    void SetPriority(int p) { _priority = p; }
    const std::string& sceneName() const { return _sceneName; }

    // Raised when the scene has been activated.
    Event<> completed;

  private:
    friend class SceneManager;
    std::string _sceneName;
    float _progress = 0.0f;
    bool _isDone = false;
    bool _allowSceneActivation = true;
    int _priority = 0;
    int _framesLoaded = 0;
    std::int64_t _requestFrame = 0;
    std::uint64_t _order = 0;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;

    // `builder` creates the scene's objects (inside a hierarchy build); a background load of the
    // scene takes `framesToLoad` frames before it reports 0.9. Cleared at Shutdown.
    static void RegisterScene(std::string name, int buildIndex, Builder builder, int framesToLoad = 1);
    static bool HasScene(std::string_view name);

    // Replaces the active scene at this frame's activation step (next frame's, between frames).
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    // Loads in the background; null (with an error logged) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);

    static Scene GetActiveScene();
    static const std::string& activeSceneName();
    static int activeSceneBuildIndex();
    static int activeSceneHandle();
    static Scene dontDestroyOnLoadScene();
    static int dontDestroyOnLoadHandle();

    // Loads run one after another; a higher priority goes first among those not yet started.
    static void SetBackgroundLoadingPriority(int priority);
    static int backgroundLoadingPriority();

    // Raised after a scene is built and its Awake/OnEnable ran.
    static Event<const Scene&>& sceneLoaded();
    // Raised once the old scene's objects are destroyed, before the next scene is built.
    static Event<const Scene&>& sceneUnloaded();

  private:
    friend class Engine;
    friend class GameObject;
    static void Reset();
    static void ActivationStep();
};

}  // namespace engine
