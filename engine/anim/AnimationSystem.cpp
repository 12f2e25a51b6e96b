#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimatedComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

std::vector<AnimationSystem::Entry>& AnimationSystem::entries() {
    static std::vector<Entry> list;
    return list;
}

void AnimationSystem::EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::RegisterModule(
        "anim", [] { Engine::AddPhaseHandler(FramePhase::Animation, [] { Tick(Time::deltaTime()); }); },
        [] {});
}

void AnimationSystem::Register(AnimatedComponent* c) {
    EnsureHooked();
    entries().push_back({c, c->GetInstanceID()});
}

void AnimationSystem::Unregister(AnimatedComponent* c) {
    std::erase_if(entries(), [c](const Entry& e) { return e.component == c; });
}

void AnimationSystem::Tick(float deltaTime) {
    // A copy: events may create components; destroyed ones are skipped by id.
    const std::vector<Entry> list = entries();
    for (const Entry& e : list) {
        if (!Object::IsAlive(e.id)) continue;
        if (e.component->isActiveAndEnabled()) e.component->Animate(deltaTime);
    }
}

}  // namespace engine
