#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

// The celebration character that jumps in when a level is won; made on first use.
class GirlJump : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> Girl;
    engine::Ref<engine::Transform> GirlTransform;

    engine::Routine StarGross();
    engine::Routine StarGirl();
    void StarGirl2();
    void HideGirl();
};
