#include "engine/render/SizedCopies.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

constexpr int kMaxSide = 4096;
constexpr long long kUnusedFrames = 120;

// Render target, clip and draw colour as they were, put back when it ends.
class TargetScope {
  public:
    explicit TargetScope(SDL_Renderer* r) : _r(r) {
        _target = SDL_GetRenderTarget(r);
        _clipped = SDL_RenderIsClipEnabled(r);
        SDL_RenderGetClipRect(r, &_clip);
        SDL_GetRenderDrawColor(r, &_colour[0], &_colour[1], &_colour[2], &_colour[3]);
    }
    ~TargetScope() {
        SDL_SetRenderTarget(_r, _target);
        SDL_RenderSetClipRect(_r, _clipped ? &_clip : nullptr);
        SDL_SetRenderDrawColor(_r, _colour[0], _colour[1], _colour[2], _colour[3]);
    }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

  private:
    SDL_Renderer* _r;
    SDL_Texture* _target;
    SDL_bool _clipped;
    SDL_Rect _clip{};
    Uint8 _colour[4]{};
};

}  // namespace

std::size_t SizedCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.texture);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.flip, static_cast<int>(k.mod)})
        h = h * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(v));
    return h;
}

SizedCopies::~SizedCopies() {
    Clear();
}

void SizedCopies::Clear() {
    for (auto& [key, copy] : _copies)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    _copies.clear();
    _bytes = 0;
    _made = 0;
}

bool SizedCopies::Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, int flip,
                       SDL_Color mod) {
    if (dst.w <= 0 || dst.h <= 0 || dst.w > kMaxSide || dst.h > kMaxSide) return false;
    std::uint32_t packed =
        (std::uint32_t(mod.r) << 24) | (std::uint32_t(mod.g) << 16) | (std::uint32_t(mod.b) << 8) | mod.a;
    auto [it, first] =
        _copies.try_emplace(Key{texture, src.x, src.y, src.w, src.h, dst.w, dst.h, flip, packed});
    Copy& copy = it->second;
    if (first || (!copy.texture && copy.lastUsed == _frame)) {
        copy.lastUsed = _frame;
        return false;
    }
    if (!copy.texture) {
        copy.texture = Make(texture, src, dst.w, dst.h, flip, mod);
        if (!copy.texture) {
            _copies.erase(it);
            return false;
        }
        _bytes += static_cast<std::size_t>(dst.w) * dst.h * 4;
        ++_made;
    }
    copy.lastUsed = _frame;
    return SDL_RenderCopy(_renderer, copy.texture, nullptr, &dst) == 0;
}

SDL_Texture* SizedCopies::Make(SDL_Texture* texture, const SDL_Rect& src, int w, int h, int flip,
                               SDL_Color mod) {
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    int rc = -1;
    {
        TargetScope scope(_renderer);
        if (SDL_SetRenderTarget(_renderer, copy) == 0) {
            SDL_RenderSetClipRect(_renderer, nullptr);
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
            SDL_RenderClear(_renderer);
            // The source's pixels, tint and alpha as they are, not blended with the cleared target.
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(texture, mod.a);
            rc = SDL_RenderCopyEx(_renderer, texture, &src, nullptr, 0.0, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
        }
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (rc != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SetBlending(copy, w, h);
    return copy;
}

void SizedCopies::SetBlending(SDL_Texture* copy, int w, int h) {
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    int rc = -1;
    {
        TargetScope scope(_renderer);
        if (SDL_SetRenderTarget(_renderer, copy) == 0)
            rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    }
    if (rc == 0 &&
        std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; }))
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
}

void SizedCopies::Drop(std::unordered_map<Key, Copy, KeyHash>::iterator it) {
    if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
        _bytes -= static_cast<std::size_t>(it->first.w) * it->first.h * 4;
        --_made;
    }
    _copies.erase(it);
}

void SizedCopies::Forget(SDL_Texture* texture) {
    for (auto it = _copies.begin(); it != _copies.end();) {
        auto next = std::next(it);
        if (it->first.texture == texture) Drop(it);
        it = next;
    }
}

void SizedCopies::EndFrame() {
    ++_frame;
    if (_frame % 60 == 0) {
        for (auto it = _copies.begin(); it != _copies.end();) {
            auto next = std::next(it);
            if (_frame - it->second.lastUsed > kUnusedFrames) Drop(it);
            it = next;
        }
    }
    while (_bytes > kBudgetBytes) {
        auto oldest = _copies.end();
        for (auto it = _copies.begin(); it != _copies.end(); ++it)
            if (it->second.texture &&
                (oldest == _copies.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == _copies.end()) break;
        Drop(oldest);
    }
}

}  // namespace engine
