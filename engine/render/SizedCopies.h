#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace engine {

// For SDL's software renderer: copies of texture regions already scaled, mirrored and tinted the
// way they are drawn, so a quad drawn again at the same size is one plain pixel copy (without
// blending where the copy is opaque) instead of a filtered stretch with a tint. A copy is made
// when a quad is drawn the same way in a second frame, so what changes size every frame (a zoom)
// makes none. Copies not drawn for a while, and the oldest beyond the memory budget, are dropped.
class SizedCopies {
  public:
    static constexpr std::size_t kBudgetBytes = 12u << 20;

    explicit SizedCopies(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SizedCopies();
    SizedCopies(const SizedCopies&) = delete;
    SizedCopies& operator=(const SizedCopies&) = delete;

    // Draws `src` of the texture into `dst` through its copy at dst's size; false when there is no
    // copy (yet), to be drawn directly then.
    bool Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, int flip, SDL_Color mod);
    // Drops the copies of a texture about to be destroyed.
    void Forget(SDL_Texture* texture);
    // A frame was drawn: counts it, drops copies unused for a while and keeps to the budget.
    void EndFrame();
    void Clear();

    std::size_t count() const { return _made; }
    std::size_t bytes() const { return _bytes; }

  private:
    struct Key {
        SDL_Texture* texture;
        int sx, sy, sw, sh;
        int w, h;
        int flip;
        std::uint32_t mod;  // r, g, b, a
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;  // null: drawn once, not copied yet
        long long lastUsed = 0;
    };
    SDL_Texture* Make(SDL_Texture* texture, const SDL_Rect& src, int w, int h, int flip, SDL_Color mod);
    // Opaque copies are drawn without blending.
    void SetBlending(SDL_Texture* copy, int w, int h);
    void Drop(std::unordered_map<Key, Copy, KeyHash>::iterator it);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Copy, KeyHash> _copies;
    std::size_t _bytes = 0;
    std::size_t _made = 0;
    long long _frame = 0;
};

}  // namespace engine
