/*
 * Looks a sprite up by the whole reference, then by the part after the first slash, then in the
 * atlas named before it, and leaves the rest to Sprites::Get. An empty reference gives null.
 */
#include "mScript/GamePlay/GamePlayUI/SpriteByRef.h"

#include "engine/render/Sprites.h"

const engine::Sprite* SpriteByRef(const std::string& ref) {
    if (ref.empty()) return nullptr;
    if (const engine::Sprite* s = engine::Sprites::Find(ref)) return s;
    const std::size_t slash = ref.find('/');
    if (slash != std::string::npos) {
        const std::string name = ref.substr(slash + 1);
        if (const engine::Sprite* s = engine::Sprites::Find(name)) return s;
        if (const engine::Sprite* s = engine::Sprites::FindInAtlas(ref.substr(0, slash), name)) return s;
    }
    return engine::Sprites::Get(ref);
}
