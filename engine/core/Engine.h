#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The steps of one frame, in order. Modules above the core hook in with AddPhaseHandler.
enum class FramePhase : std::uint8_t {
    StartPass,
    Input,
    Update,
    Tweens,
    Routines,
    Animation,  // clips and particles; their events fire here
    LateUpdate,
    UILayout,
    Render,
    EndOfFrame,  // end-of-frame routines
    Destroys,
    SceneActivation,
    Count
};

struct EngineConfig {
    // Headless: every frame lasts fixedStep seconds. Window: frames last the measured wall time,
    // capped at Time::kMaximumDeltaTime.
    bool headless = true;
    double fixedStep = 1.0 / 64.0;
    std::uint32_t seed = 0;
    int targetFrameRate = -1;
};

class Engine {
  public:
    using PhaseHandlerId = std::uint64_t;

    // A fresh engine: time at 0, empty world, the default scene active.
    static void Init(const EngineConfig& config = {});
    // Destroys every object (OnDisable and OnDestroy run), ends routines, clears scenes,
    // templates and phase handlers, and runs the modules' shutdown hooks.
    static void Shutdown();
    static bool initialized();
    static const EngineConfig& config();

    // One frame. Headless with the fixed step; window with the wall time since the last frame.
    static void Step();
    // One frame of exactly `unscaledSeconds` (for tests and replays).
    static void StepWith(double unscaledSeconds);
    static void StepFrames(int frames);
    // Steps until at least `seconds` of unscaled time have passed.
    static void Advance(double seconds);
    static void SetFixedStep(double seconds);
    static double fixedStep();

    // Runs `fn` in `phase` of every frame, after the core's own work of that phase; lower order first.
    // Cleared at Shutdown.
    static PhaseHandlerId AddPhaseHandler(FramePhase phase, std::function<void()> fn, int order = 0);
    static void RemovePhaseHandler(PhaseHandlerId id);
    // The phase being run, or Count between frames.
    static FramePhase currentPhase();

    // A module that keeps state: `init` runs at every Init (now, if running), `shutdown` at every
    // Shutdown. Registered once per process; a second call with the same name is ignored.
    static void RegisterModule(const std::string& name, std::function<void()> init,
                               std::function<void()> shutdown);

    // Application events, delivered to every awake component on an active object.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void SendApplicationQuit();
    // Asks the window loop to end; the loop then sends OnApplicationQuit.
    static void Quit();
    static bool quitRequested();

  private:
    static void RunFrame(double unscaled, double real);
};

}  // namespace engine
