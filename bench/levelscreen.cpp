// A headless frame of a level's end: six hand counters' bursts of 50 particles homing on the coin
// counter while the end panel's lines count up; and the heap allocations of frames of homing, beside
// those of an idle frame of the same scene (the difference is the homing's).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/myCoinBlast.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// The count of every heap allocation of the program; inlined frees of these confuse the check.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

constexpr int kBursts = 6;
constexpr int kParticles = 50;

struct EndScene {
    std::vector<ParticleSystem*> bursts;
};

// Bursts in world space 12 units from their counter: about a second of homing, re-emitted on arrival.
EndScene BuildBursts() {
    EndScene s;
    Transform* counter = GameObject::Create("CoinCounter")->transform();
    counter->SetPosition({-8.5f, 4.6f, 0.0f});
    GameObject::Create("Icon", counter);
    for (int i = 0; i < kBursts; ++i) {
        GameObject* go = GameObject::Create("Burst");
        go->transform()->SetPosition({-4.0f + 1.6f * static_cast<float>(i), -3.0f, 0.0f});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->looping = true;
        ps->playOnAwake = false;
        ps->rateOverTime = 0.0f;
        ps->startSpeed = 0.0f;
        ps->startLifetime = 60.0f;
        ps->maxParticles = kParticles;
        ps->shape = ParticleSystem::EmitShape::Circle;
        ps->radius = 0.5f;
        auto* blast = go->AddComponent<myCoinBlast>();
        blast->now = true;
        blast->SetPearl("Pearl");
        blast->SetEndPosition(counter);
        s.bursts.push_back(ps);
    }
    return s;
}

void Refill(const EndScene& s) {
    for (ParticleSystem* ps : s.bursts) {
        if (!ps->isPlaying()) ps->Play();
        if (ps->particleCount() == 0) ps->Emit(kParticles);
    }
}

void BM_EndSequenceFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine::Init({.headless = true, .fixedStep = 1.0 / 64.0});
    EndScene s = BuildBursts();
    GameObject* canvas = GameObject::Create<RectTransform>("EndGame");
    canvas->AddComponent<Canvas>();
    auto* panel = canvas->AddComponent<EndGamePanel>();
    std::vector<Ref<Text>> lines;
    for (int i = 0; i < 5; ++i)
        lines.emplace_back(
            GameObject::Create<RectTransform>("Line", canvas->transform())->AddComponent<Text>());
    Engine::AddPhaseHandler(FramePhase::Update, [&s] { Refill(s); });
    Engine::StepFrames(2);
    // Count-ups that outlast the run: a step every frame.
    for (std::size_t i = 0; i < lines.size(); ++i)
        panel->StartRoutine(panel->ChangeScoreCo(1.0e7f, 1.0e5f, 6400000, lines[i], nullptr));
    for (auto _ : state)
        Engine::Step();
    Engine::Shutdown();
}
BENCHMARK(BM_EndSequenceFrame)->Unit(benchmark::kMicrosecond);

// Frames of homing only, between refills: the heap allocations per frame.
void BM_HomingAllocations(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine::Init({.headless = true, .fixedStep = 1.0 / 64.0});
    EndScene s = BuildBursts();
    Engine::StepFrames(2);
    Refill(s);
    Engine::StepFrames(4);
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        // Mid-flight frames only: no arrival pulse is made in them.
        if (s.bursts[0]->particleCount() < kParticles) {
            state.PauseTiming();
            for (ParticleSystem* ps : s.bursts)
                ps->Clear();
            Refill(s);
            Engine::Step();
            state.ResumeTiming();
        }
        const long before = g_allocations.load(std::memory_order_relaxed);
        Engine::Step();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    Engine::Shutdown();
}
BENCHMARK(BM_HomingAllocations)->Unit(benchmark::kMicrosecond);

void BM_IdleAllocations(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine::Init({.headless = true, .fixedStep = 1.0 / 64.0});
    EndScene s = BuildBursts();
    Engine::StepFrames(6);
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        Engine::Step();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    Engine::Shutdown();
}
BENCHMARK(BM_IdleAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
