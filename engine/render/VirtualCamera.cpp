/*
 * Copies the followed target's x and y to the driven camera.
 */
#include "engine/render/VirtualCamera.h"

namespace engine {

void VirtualCamera::Snap() {
    if (!isActiveAndEnabled() || !Follow) return;
    Camera* cam = camera ? camera.get() : Camera::main();
    if (cam == nullptr) return;
    const Vector3 target = Follow->position();
    Transform* t = cam->transform();
    const Vector3 at = t->position();
    // A camera already there is not written to again.
    if (at.x != target.x || at.y != target.y) t->SetPosition({target.x, target.y, at.z});
}

}  // namespace engine
