// A busy headless frame: tweens on real hierarchies, waiting routines, tween churn; and complete-all.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

constexpr int kRoots = 300;
constexpr int kChildren = 8;
// The full load: 300 root moves, 680 child tweens and the 20 of the churn.
constexpr int kTweens = 1000;
constexpr int kRoutines = 200;
constexpr int kChurn = 20;  // tweens created and killed each frame

// Holds routines that stay suspended for the whole run, so a frame pays for checking them and
// never for finishing them.
class Waiter : public Component {
  public:
    Routine WaitLong(int i) {
        if (i % 2 == 0) {
            // At 1/64 s a step this is 64 million frames away.
            co_await Wait::Seconds(1e6f);
        } else {
            // The local lives in the coroutine's frame while the wait lasts. It captures this, so
            // the component must outlive its routines.
            auto never = [this] { return _release; };
            co_await Wait::Until(never);
        }
    }

  private:
    // Stays false, so the odd-numbered routines keep polling.
    bool _release = false;
};

// Plain pointers to engine objects: valid only until Engine::Shutdown.
struct Scene {
    std::vector<Transform*> roots;
    std::vector<Transform*> children;
};

std::string Numbered(const char* prefix, int i) {
    std::string n(prefix);
    n.append(std::to_string(i));
    return n;
}

Scene BuildScene() {
    Scene s;
    for (int r = 0; r < kRoots; ++r) {
        auto* root = GameObject::Create(Numbered("root", r))->transform();
        root->SetPosition({static_cast<float>(r), 0, 0});
        s.roots.push_back(root);
        for (int c = 0; c < kChildren; ++c) {
            auto* child = GameObject::Create(Numbered("c", c), root)->transform();
            child->SetLocalPosition({0, static_cast<float>(c), 0});
            s.children.push_back(child);
        }
    }
    auto* host = GameObject::Create("routines")->AddComponent<Waiter>();
    // Half of the 200 wait on time, half on a condition.
    for (int i = 0; i < kRoutines; ++i)
        host->StartRoutine(host->WaitLong(i));
    return s;
}

// Every root moves (dragging 8 children along), the rest turn or scale children.
void StartTweens(const Scene& s, int loops) {
    int n = 0;
    for (Transform* root : s.roots) {
        // The end point is taken from the position at the time of the call, so repeated calls
        // start from wherever the root stands.
        Tween::Move(root, root->position() + Vector3{0, 5, 0}, 2.0f).SetLoops(loops, LoopType::Yoyo);
        ++n;
    }
    // n goes on from the 300 moves to 980 while i runs from 0 to 679. With 2400 children, no child
    // gets two of these tweens.
    for (std::size_t i = 0; n < kTweens - kChurn; ++i, ++n) {
        Transform* t = s.children[i % s.children.size()];
        if (i % 2 == 0) {
            Tween::LocalRotate(t, {0, 0, 180}, 1.5f).SetLoops(loops, LoopType::Yoyo);
        } else {
            Tween::Scale(t, 1.5f, 1.0f).SetLoops(loops, LoopType::Yoyo);
        }
    }
}

// Stands in for drawing: read every world matrix once a frame.
void ReadWorld(const Scene& s) {
    float sum = 0.0f;
    for (Transform* t : s.roots)
        sum += t->localToWorldMatrix().m[0][3];
    for (Transform* t : s.children)
        sum += t->localToWorldMatrix().m[1][3];
    // Makes the sum count as used, so the compiler cannot drop the matrix reads.
    benchmark::DoNotOptimize(sum);
}

void BM_BusyFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine::Init({.headless = true, .fixedStep = 1.0 / 64.0});
    // Room for twice the planned load, reserved before timing starts.
    Tween::SetTweensCapacity(kTweens * 2, 64);
    Scene s = BuildScene();
    // -1 loops endlessly, so the load stays the same however many iterations are run.
    StartTweens(s, -1);
    Engine::AddPhaseHandler(FramePhase::Render, [&s] { ReadWorld(s); });
    Engine::AddPhaseHandler(FramePhase::Update, [&s] {
        // Last frame's 20 go before 20 new ones come, which keeps the total steady.
        Tween::Kill("churn");
        for (int i = 0; i < kChurn; ++i) {
            // The group moves on by 20 children a frame: frame 10 takes 200 to 219, and frame 120
            // wraps round to 0.
            Transform* t = s.children[(Time::frameCount() * kChurn + i) % s.children.size()];
            Tween::LocalMoveX(t, 3.0f, 0.5f).SetId("churn");
        }
    });
    Engine::StepFrames(2);  // starts and first-frame work out of the way
    for (auto _ : state)
        Engine::Step();
    // Read before Shutdown, while the tweens still exist.
    state.counters["tweens"] = Tween::TotalActiveTweens();
    Engine::Shutdown();
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

void BM_CompleteAll(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine::Init({.headless = true, .fixedStep = 1.0 / 64.0});
    Tween::SetTweensCapacity(kTweens * 2, 64);
    Scene s = BuildScene();
    for (auto _ : state) {
        state.PauseTiming();
        // CompleteAll uses the tweens up, so each iteration needs a new set, made off the clock.
        // One loop gives them an end to be completed to.
        StartTweens(s, 1);
        // Lets the new tweens go through a frame before they are completed.
        Engine::Step();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Tween::CompleteAll());
    }
    Engine::Shutdown();
}
BENCHMARK(BM_CompleteAll)->Unit(benchmark::kMicrosecond);

}  // namespace
