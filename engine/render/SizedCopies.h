#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

// For SDL's software renderer: copies of texture regions already scaled, mirrored and tinted the
// way they are drawn, so a quad drawn again at the same size is one plain pixel copy (without
// blending where the copy is opaque) instead of a filtered stretch with a tint. Every scaled or
// tinted quad is drawn through its copy, so it looks the same in every frame, whole or partly
// redrawn. A quad reaching past the screen (a map larger than the window) keeps only the part on
// screen. A copy drawn in one frame only (a zoom changes size every frame) is dropped after the
// next; copies not drawn for a while, and the oldest beyond the memory budget, are dropped too.
// Copies drawn in the frame stay; a new one that does not fit beside them is not made.
class SizedCopies {
  public:
    static constexpr std::size_t kBudgetBytes = 8u << 20;

    explicit SizedCopies(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SizedCopies();
    SizedCopies(const SizedCopies&) = delete;
    SizedCopies& operator=(const SizedCopies&) = delete;

    // Draws `src` of the texture into `dst` through its copy at dst's size (made if need be);
    // false when no copy could be made, to be drawn directly then. `opaque`: every pixel of `src`
    // is opaque, so the copy needs no alpha channel.
    bool Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, int flip, SDL_Color mod,
              bool opaque);
    // Drops the copies of a texture about to be destroyed.
    void Forget(SDL_Texture* texture);
    // A frame was drawn: counts it, drops copies unused for a while and keeps to the budget.
    void EndFrame();
    // Drops copies the picture on screen does not use and no frame used for a few seconds, so a
    // screen left behind (a loading screen) gives its copies back even while nothing is drawn.
    // Once a scene was left, before the next one draws, every copy goes: the old scene's would
    // stand beside the new scene's art, and what the new one draws is made again in its frame.
    void Release(bool sceneLeft = false);
    void Clear();

    std::size_t count() const { return _copies.size(); }
    std::size_t bytes() const { return _bytes; }

  private:
    struct Key {
        SDL_Texture* texture;
        int sx, sy, sw, sh;
        int w, h;
        int ox, oy, vw, vh;  // the part of the w x h quad kept: offset and size
        int flip;
        std::uint32_t mod;  // r, g, b, a
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;  // none for a uniform one
        long long lastUsed = 0;
        Uint64 lastTicks = 0;
        bool reused = false;   // drawn in more than one frame
        bool opaque = false;   // kept as RGB888: copied as it is, or faded with one alpha (fast)
        bool uniform = false;  // every pixel `colour`
        SDL_Color colour{0, 0, 0, 0};
        std::vector<SDL_Color> rows;  // or each row of one colour: these, top to bottom
    };
    // The copy scaled here from the texture's own texels (nullptr: they cannot be read, or the
    // copy came out one colour, then marked in `copy`).
    SDL_Texture* Scale(SDL_Texture* texture, const SDL_Rect& src, const Key& key, SDL_Color mod, Copy& copy);
    // True, with `copy.rows` set, when every row of `src` is one colour.
    bool FindRows(SDL_Texture* texture, const SDL_Rect& src, const Key& key, SDL_Color mod, Copy& copy);
    // The copy drawn by SDL into a target texture.
    SDL_Texture* Make(SDL_Texture* texture, const SDL_Rect& src, const Key& key, SDL_Color mod, bool opaque);
    // Drops the least recently drawn copies not drawn in this frame until `bytes` more fit the
    // budget; false when they cannot.
    bool MakeRoom(std::size_t bytes);
    // A new copy of a single colour is drawn as a fill from then on.
    void FindUniform(Copy& copy, int w, int h);
    void Drop(std::unordered_map<Key, Copy, KeyHash>::iterator it);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Copy, KeyHash> _copies;
    std::size_t _bytes = 0;
    long long _frame = 0;
};

}  // namespace engine
