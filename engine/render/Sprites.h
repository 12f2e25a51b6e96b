#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Vertex.h"

namespace engine {

// Sprites by name from the generated atlases (art/*.json + PNG under the assets folder).
// Pointers stay valid for the whole run.
class Sprites {
  public:
    // The sprite of that name or reference (see Resolve); a placeholder (warned about once) when no
    // atlas holds it.
    static const Sprite* Get(const std::string& name);
    // Null when no atlas holds it; no warning.
    static const Sprite* Find(const std::string& name);
    static bool Has(const std::string& name) { return Find(name) != nullptr; }
    // A sprite of a named atlas kept apart from the global set, such as a card theme
    // ("cards1" in art/themes/) or "sales" (art/atlases/); read on first use. Null when missing.
    static const Sprite* FindInAtlas(const std::string& atlas, const std::string& name);
    // A reference as templates write it: "name", "ui/name" (an atlas of the global set) or
    // "cards1/name" (an atlas kept apart). Null when nothing holds it; no warning.
    static const Sprite* Resolve(const std::string& ref);
    // The texture for drawing the sprite with the current renderer (0 for a placeholder).
    static TextureId Texture(const Sprite& sprite);
    // A sprite showing the whole run-time texture; it must outlive the sprite's use.
    static const Sprite* Create(Texture2D* texture, const std::string& name);
    // Create, and found by that name from now on (replacing an earlier sprite of the name).
    static const Sprite* Publish(Texture2D* texture, const std::string& name);
    // A readable copy of a sprite's pixels (rows from the top); null when there is none.
    static std::unique_ptr<Texture2D> ReadPixels(const std::string& name);
    // Reads every atlas JSON in the folder (the assets' art folder by default).
    static void LoadFolder(const std::string& dir);
    // Adds one atlas from its JSON text; the texture file is taken relative to dir.
    static void AddAtlas(const std::string& jsonText, const std::string& dir);
    static std::vector<std::string> Names();
    // Forgets everything loaded; pointers handed out before stay valid but are no longer found.
    static void Reset();
    // Gives back the textures of atlases the picture on screen (drawn frame `picture`) does not
    // use and nothing drew since `before` (real time); they load again when next drawn.
    static void Release(long long picture, double before);

  private:
    using SpriteMap = std::unordered_map<std::string, Sprite*>;
    static void AddAtlasInto(const std::string& jsonText, const std::string& dir, SpriteMap& into);
    struct Atlas {
        std::string texturePath;
        TextureId texture = 0;
        int generation = 0;
        long long lastFrame = 0;  // the drawn frame that last used it
        double lastTime = 0;      // and the real time then
    };
    struct State {
        bool loaded = false;
        std::vector<Atlas> atlases;
        SpriteMap byName;
        // References with an atlas ("cards1/bg") that Get resolved.
        SpriteMap byRef;
        // Named atlases by name; an entry exists once its files were looked for.
        std::unordered_map<std::string, SpriteMap> named;
        std::unordered_set<std::string> warned;
        std::vector<std::unique_ptr<Sprite>> storage;
    };
    static State& state();
    static void EnsureLoaded();
};

}  // namespace engine
