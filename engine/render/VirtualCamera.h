#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

// A camera rig that keeps a camera on a target while it is enabled: each frame, after the
// updates, the camera's x and y become the target's (its z and size stay).
class VirtualCamera : public Component {
  public:
    // The camera it drives; the main camera when empty.
    Ref<Camera> camera;
    Ref<Transform> Follow;

    // Puts the camera on the target at once (it would get there at the next late update anyway).
    void Snap();

  protected:
    void LateUpdate() override { Snap(); }
};

}  // namespace engine
