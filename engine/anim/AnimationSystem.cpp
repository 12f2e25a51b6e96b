/*
 * Keeps a list of components and animates the active ones once per engine Animation phase.
 * Components are registered and unregistered even while Tick walks the list, so removal then only
 * blanks the slot, and the outermost Tick closes the gaps.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimatedComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

std::vector<AnimatedComponent*>& AnimationSystem::entries() {
    static std::vector<AnimatedComponent*> list;
    return list;
}

// The flag keeps a second Register from adding another handler, which would animate everything
// twice per frame.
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
    entries().push_back(c);
}

void AnimationSystem::Unregister(AnimatedComponent* c) {
    std::vector<AnimatedComponent*>& list = entries();
    if (!s_ticking) {
        std::erase(list, c);
        return;
    }
    // Erasing here would shift later entries and make the running loop skip one.
    std::replace(list.begin(), list.end(), c, static_cast<AnimatedComponent*>(nullptr));
    s_holes = true;
}

void AnimationSystem::Tick(float deltaTime) {
    // Components made by events during the tick are appended and start next frame; destroyed
    // ones are no longer active and enabled, and freed ones leave a null.
    std::vector<AnimatedComponent*>& list = entries();
    const std::size_t count = list.size();
    const bool nested = s_ticking;
    s_ticking = true;
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        AnimatedComponent* c = list[i];
        if (c && c->isActiveAndEnabled()) c->Animate(deltaTime);
    }
    // Restores the outer state, so a Tick called from within another leaves the list's slots in
    // place.
    s_ticking = nested;
    if (!nested && s_holes) {
        s_holes = false;
        std::erase(list, nullptr);
    }
}

}  // namespace engine
