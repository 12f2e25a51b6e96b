/*
 * Drives the frame loop and the engine's lifetime. Each step works out a frame length and hands it
 * to RunFrame, which goes through the phases in a fixed order, running the core's work and then
 * the registered handlers. All state lives in one function-local static, and its phase field
 * doubles as the guard that refuses a frame started inside another. Handler lists change only
 * while no handler runs; until then additions wait and removals are just marked. Modules outlive
 * Shutdown, so the next Init starts them again, whereas phase handlers have to be added anew.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace engine {

namespace {

struct PhaseHandler {
    Engine::PhaseHandlerId id = 0;
    int order = 0;
    std::function<void()> fn;
    bool removed = false;
};

struct Module {
    std::string name;
    std::function<void()> init;
    std::function<void()> shutdown;
};

struct EngineState {
    EngineConfig config;
    bool initialized = false;
    bool quitRequested = false;
    FramePhase phase = FramePhase::Count;
    std::array<std::vector<PhaseHandler>, static_cast<std::size_t>(FramePhase::Count)> handlers;
    // Starts at 1 because AddPhaseHandler returns 0 for a refused handler.
    Engine::PhaseHandlerId nextHandlerId = 1;
    int runningHandlers = 0;
    bool anyRemoved = false;
    std::vector<std::pair<FramePhase, PhaseHandler>> pendingAdds;  // added while handlers run
    std::vector<Module> modules;
    std::chrono::steady_clock::time_point lastFrame;
};

EngineState& st() {
    static EngineState s;
    return s;
}

// Keeps the list sorted by order, with equal orders in the sequence they were added: with 0, 0, 5
// present, a new 0 goes in third, just before the 5.
void Insert(FramePhase phase, PhaseHandler h) {
    auto& list = st().handlers[static_cast<std::size_t>(phase)];
    auto pos = std::upper_bound(list.begin(), list.end(), h.order,
                                [](int o, const PhaseHandler& e) { return o < e.order; });
    list.insert(pos, std::move(h));
}

// Applies the changes put off during a run. Call it only when no handler is running, since it
// erases from and inserts into the lists that RunHandlers walks. A handler added and removed
// within the same run is dropped here without ever being called.
void Settle() {
    auto& s = st();
    if (s.anyRemoved) {
        for (auto& l : s.handlers)
            std::erase_if(l, [](const PhaseHandler& h) { return h.removed; });
        s.anyRemoved = false;
    }
    if (!s.pendingAdds.empty()) {
        auto adds = std::move(s.pendingAdds);
        s.pendingAdds.clear();
        for (auto& [phase, h] : adds) {
            if (!h.removed) Insert(phase, std::move(h));
        }
    }
}

void RunHandlers(FramePhase phase) {
    auto& s = st();
    auto& list = s.handlers[static_cast<std::size_t>(phase)];
    ++s.runningHandlers;
    // Handlers added meanwhile wait in pendingAdds, so this list holds still.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A handler removed earlier in this same pass is still in the list, but must not run any
        // more.
        if (list[i].removed) continue;
        // A failing module logs and the frame goes on, as a failing behaviour does.
        try {
            list[i].fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Frame step failed: ") + e.what());
        } catch (...) {
            Log::Error("Frame step failed.");
        }
    }
    --s.runningHandlers;
    if (s.runningHandlers == 0) Settle();
}

void Phase(FramePhase phase, void (*core)()) {
    st().phase = phase;
    if (core) core();
    RunHandlers(phase);
}

}  // namespace

void Engine::RunFrame(double unscaled, double real) {
    Time::BeginFrame(unscaled, real);
    Phase(FramePhase::StartPass, [] { World::Get().StartPass(); });
    Phase(FramePhase::Input, nullptr);
    Phase(FramePhase::Update, [] { World::Get().UpdatePass(); });
    Phase(FramePhase::Tweens, nullptr);
    Phase(FramePhase::Routines, [] { RoutineScheduler::RunRoutineStep(); });
    Phase(FramePhase::Animation, nullptr);
    Phase(FramePhase::LateUpdate, [] { World::Get().LateUpdatePass(); });
    Phase(FramePhase::UILayout, nullptr);
    Phase(FramePhase::Render, nullptr);
    Phase(FramePhase::EndOfFrame, [] { RoutineScheduler::RunEndOfFrameStep(); });
    Phase(FramePhase::Destroys, [] { World::Get().DestroyStep(); });
    Phase(FramePhase::SceneActivation, [] { SceneManager::ActivationStep(); });
    // Count marks the time between frames; without this reset, the next Step would be refused as
    // nested.
    st().phase = FramePhase::Count;
}

void Engine::Init(const EngineConfig& config) {
    auto& s = st();
    if (s.initialized) Shutdown();
    s.config = config;
    // Written as a negated test so that NaN is replaced too, along with zero and negative steps. A
    // zero step would keep a headless Advance from ever reaching its end.
    if (!(s.config.fixedStep > 0.0)) s.config.fixedStep = 1.0 / 64.0;
    s.quitRequested = false;
    Time::Reset();
    Time::SetTargetFrameRate(config.targetFrameRate);
    Random::InitState(config.seed);
    World::Get().Reset();
    SceneManager::Reset();
    s.lastFrame = std::chrono::steady_clock::now();
    s.initialized = true;
    // Works on a copy because an init hook may register another module, which can reallocate the
    // vector. As initialized is already true, such a module is started by RegisterModule itself,
    // and being absent from the copy it is not started twice.
    auto modules = s.modules;
    for (auto& m : modules) {
        if (m.init) m.init();
    }
}

void Engine::Shutdown() {
    auto& s = st();
    // The world goes first, while handlers and modules are still in place for what the objects'
    // last hooks may use.
    World::Get().Reset();
    RoutineScheduler::Clear();
    SceneManager::Reset();
    Templates::Clear();
    for (auto& l : s.handlers)
        l.clear();
    s.pendingAdds.clear();
    s.anyRemoved = false;
    auto modules = s.modules;
    // Reverse order of registration, so a module shuts down before the ones it could build on.
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
        if (it->shutdown) it->shutdown();
    }
    Time::Reset();
    s.phase = FramePhase::Count;
    s.initialized = false;
}

bool Engine::initialized() {
    return st().initialized;
}

const EngineConfig& Engine::config() {
    return st().config;
}

void Engine::Step() {
    auto& s = st();
    if (s.phase != FramePhase::Count) {
        Log::Error("Engine::Step called inside a frame; ignored.");
        return;
    }
    if (s.config.headless) {
        RunFrame(s.config.fixedStep, s.config.fixedStep);
        return;
    }
    auto now = std::chrono::steady_clock::now();
    double real = std::chrono::duration<double>(now - s.lastFrame).count();
    s.lastFrame = now;
    // After a two-second stall the frame's unscaled time is limited to the maximum, while the real
    // time passed along is still the full 2.0.
    RunFrame(std::min(real, Time::kMaximumDeltaTime), real);
}

void Engine::StepWith(double unscaledSeconds) {
    if (st().phase != FramePhase::Count) {
        Log::Error("Engine::StepWith called inside a frame; ignored.");
        return;
    }
    if (unscaledSeconds < 0.0) unscaledSeconds = 0.0;
    // Restarts the wall clock measurement, so a following windowed Step does not count the time
    // before this frame again.
    st().lastFrame = std::chrono::steady_clock::now();
    RunFrame(unscaledSeconds, unscaledSeconds);
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Step();
}

// Headless frames are never cut short: from time 0 with a step of 1/64, advancing 0.1 seconds
// takes 7 frames and ends at 0.109375. In window mode, 6 full frames reach 0.09375 and a last one
// of 0.00625 lands on 0.1. The small tolerance keeps a rounding remainder from costing an extra
// frame.
void Engine::Advance(double seconds) {
    auto& s = st();
    if (s.phase != FramePhase::Count) {
        Log::Error("Engine::Advance called inside a frame; ignored.");
        return;
    }
    double step = s.config.fixedStep;
    double end = Time::unscaledTimeAsDouble() + seconds;
    while (Time::unscaledTimeAsDouble() + 1e-9 < end) {
        if (s.config.headless) {
            Step();
        } else {
            StepWith(std::min(step, end - Time::unscaledTimeAsDouble()));
        }
    }
}

void Engine::SetFixedStep(double seconds) {
    if (seconds > 0.0) st().config.fixedStep = seconds;
}

double Engine::fixedStep() {
    return st().config.fixedStep;
}

Engine::PhaseHandlerId Engine::AddPhaseHandler(FramePhase phase, std::function<void()> fn, int order) {
    auto& s = st();
    if (phase == FramePhase::Count || !fn) return 0;
    PhaseHandler h{s.nextHandlerId++, order, std::move(fn), false};
    PhaseHandlerId id = h.id;
    if (s.runningHandlers > 0) {
        s.pendingAdds.emplace_back(phase, std::move(h));
    } else {
        Insert(phase, std::move(h));
    }
    return id;
}

void Engine::RemovePhaseHandler(PhaseHandlerId id) {
    auto& s = st();
    for (auto& list : s.handlers) {
        for (auto& h : list) {
            if (h.id == id && !h.removed) {
                // Only marked here, because the handler may be the one now running, and erasing it
                // would destroy the function in mid-call and shift the entries behind it.
                h.removed = true;
                s.anyRemoved = true;
            }
        }
    }
    for (auto& [phase, h] : s.pendingAdds) {
        if (h.id == id) h.removed = true;
    }
    if (s.runningHandlers == 0) Settle();
}

FramePhase Engine::currentPhase() {
    return st().phase;
}

void Engine::RegisterModule(const std::string& name, std::function<void()> init,
                            std::function<void()> shutdown) {
    auto& s = st();
    for (const auto& m : s.modules) {
        if (m.name == name) return;
    }
    // init is copied rather than moved, since the next line may still call it.
    s.modules.push_back({name, init, std::move(shutdown)});
    if (s.initialized && init) init();
}

void Engine::SendApplicationPause(bool paused) {
    World::Get().SendPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
    World::Get().SendFocus(focused);
}

void Engine::SendApplicationQuit() {
    World::Get().SendQuit();
}

// Only sets a flag that the loop has to poll; frames still run when stepped, and the next Init
// clears it.
void Engine::Quit() {
    st().quitRequested = true;
}

bool Engine::quitRequested() {
    return st().quitRequested;
}

}  // namespace engine
