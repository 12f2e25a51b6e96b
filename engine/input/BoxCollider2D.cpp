/*
 * Takes size and offset from the sprite's local bounds; without a sprite or a positive area both
 * stay unchanged.
 */
#include "engine/input/BoxCollider2D.h"

#include "engine/render/SpriteRenderer.h"

namespace engine {

void BoxCollider2D::Awake() {
    if (_sized) return;
    if (auto* sr = GetComponent<SpriteRenderer>()) {
        Rect b = sr->localBounds();
        if (b.width > 0 && b.height > 0) {
            _size = b.size();
            offset = b.center();
        }
    }
}

}  // namespace engine
