/*
 * Keeps each component registered with AnimationSystem for its whole life, constructor to
 * destructor.
 */
#include "engine/anim/AnimatedComponent.h"

#include "engine/anim/AnimationSystem.h"

namespace engine {

AnimatedComponent::AnimatedComponent() {
    AnimationSystem::Register(this);
}

AnimatedComponent::~AnimatedComponent() {
    AnimationSystem::Unregister(this);
}

}  // namespace engine
