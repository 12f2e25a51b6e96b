#include "engine/render/SizedCopies.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

constexpr int kMaxSide = 4096;
constexpr long long kUnusedFrames = 120;
constexpr Uint64 kUnusedTicks = 3000;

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
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.ox, k.oy, k.vw, k.vh, k.flip, static_cast<int>(k.mod)})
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
}

bool SizedCopies::Draw(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, int flip,
                       SDL_Color mod, bool opaque) {
    if (dst.w <= 0 || dst.h <= 0 || dst.w > kMaxSide || dst.h > kMaxSide) return false;
    // Only the part on screen: a map twice the window's size would need a copy four times the
    // screen's, remade whenever the budget pushed it out.
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(_renderer, &outW, &outH) != 0) return false;
    SDL_Rect screen{0, 0, outW, outH}, shown{0, 0, 0, 0};
    if (!SDL_IntersectRect(&dst, &screen, &shown)) return true;  // nothing of it on screen
    // The tint is in the copy; the alpha is applied as it is drawn, so a fade reuses one copy.
    std::uint32_t packed = (std::uint32_t(mod.r) << 16) | (std::uint32_t(mod.g) << 8) | mod.b;
    Key key{texture,         src.x,           src.y,   src.w,   src.h, dst.w, dst.h,
            shown.x - dst.x, shown.y - dst.y, shown.w, shown.h, flip,  packed};
    auto it = _copies.find(key);
    if (it == _copies.end()) {
        const std::size_t bytes = static_cast<std::size_t>(shown.w) * shown.h * 4;
        if (!MakeRoom(bytes)) return false;
        Copy made;
        made.texture = Make(texture, src, key, mod, opaque);
        if (!made.texture) return false;
        made.opaque = opaque;
        FindUniform(made, shown.w, shown.h);
        it = _copies.emplace(key, made).first;
        if (it->second.texture) _bytes += bytes;
    } else if (it->second.lastUsed != _frame) {
        it->second.reused = true;
    }
    Copy& copy = it->second;
    copy.lastUsed = _frame;
    copy.lastTicks = SDL_GetTicks64();
    if (copy.uniform) {
        // One colour throughout: a filled rect, with no texture to read.
        Uint8 a = static_cast<Uint8>((copy.colour.a * mod.a + 127) / 255);
        if (a == 0) return true;
        SDL_SetRenderDrawColor(_renderer, copy.colour.r, copy.colour.g, copy.colour.b, a);
        return SDL_RenderFillRect(_renderer, &shown) == 0;
    }
    SDL_SetTextureAlphaMod(copy.texture, mod.a);
    SDL_SetTextureBlendMode(copy.texture,
                            copy.opaque && mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return SDL_RenderCopy(_renderer, copy.texture, nullptr, &shown) == 0;
}

bool SizedCopies::MakeRoom(std::size_t bytes) {
    while (_bytes + bytes > kBudgetBytes) {
        auto oldest = _copies.end();
        for (auto it = _copies.begin(); it != _copies.end(); ++it)
            if (it->second.texture && it->second.lastUsed != _frame &&
                (oldest == _copies.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        if (oldest == _copies.end()) return false;
        Drop(oldest);
    }
    return true;
}

SDL_Texture* SizedCopies::Make(SDL_Texture* texture, const SDL_Rect& src, const Key& key, SDL_Color mod,
                               bool opaque) {
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    // Opaque pixels need no alpha channel, and fade with SDL's one-alpha blend, not the per-pixel one.
    SDL_Texture* copy =
        SDL_CreateTexture(_renderer, opaque ? static_cast<Uint32>(SDL_PIXELFORMAT_RGB888) : format,
                          SDL_TEXTUREACCESS_TARGET, key.vw, key.vh);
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
            SDL_SetTextureAlphaMod(texture, 255);
            // The whole quad, placed so the kept part falls on the copy.
            SDL_Rect whole{-key.ox, -key.oy, key.w, key.h};
            rc = SDL_RenderCopyEx(_renderer, texture, &src, &whole, 0.0, nullptr,
                                  static_cast<SDL_RendererFlip>(key.flip));
        }
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (rc != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

void SizedCopies::FindUniform(Copy& copy, int w, int h) {
    // Read back a band of rows at a time: a full-screen copy needs no second full-screen buffer.
    constexpr int kBand = 32;
    std::vector<std::uint32_t> band(static_cast<std::size_t>(w) * std::min(h, kBand));
    std::uint32_t first = 0;
    bool uniform = true;
    {
        TargetScope scope(_renderer);
        if (SDL_SetRenderTarget(_renderer, copy.texture) != 0) return;
        for (int y = 0; y < h && uniform; y += kBand) {
            SDL_Rect rows{0, y, w, std::min(kBand, h - y)};
            if (SDL_RenderReadPixels(_renderer, &rows, SDL_PIXELFORMAT_ARGB8888, band.data(), w * 4) != 0)
                return;
            if (y == 0) first = band.front();
            auto end = band.begin() + static_cast<std::ptrdiff_t>(rows.w) * rows.h;
            uniform = std::all_of(band.begin(), end, [first](std::uint32_t p) { return p == first; });
        }
    }
    if (!uniform) return;
    // The alpha read from an opaque copy is not its own: it has none.
    copy.uniform = true;
    copy.colour = SDL_Color{Uint8(first >> 16), Uint8(first >> 8), Uint8(first),
                            copy.opaque ? Uint8(255) : Uint8(first >> 24)};
    SDL_DestroyTexture(copy.texture);
    copy.texture = nullptr;
}

void SizedCopies::Drop(std::unordered_map<Key, Copy, KeyHash>::iterator it) {
    if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
        _bytes -= static_cast<std::size_t>(it->first.vw) * it->first.vh * 4;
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

void SizedCopies::Release() {
    const Uint64 now = SDL_GetTicks64();
    for (auto it = _copies.begin(); it != _copies.end();) {
        auto next = std::next(it);
        if (it->second.lastUsed + 1 < _frame && now - it->second.lastTicks > kUnusedTicks) Drop(it);
        it = next;
    }
}

void SizedCopies::EndFrame() {
    ++_frame;
    const bool sweep = _frame % 60 == 0;
    for (auto it = _copies.begin(); it != _copies.end();) {
        auto next = std::next(it);
        const long long idle = _frame - it->second.lastUsed;
        if ((!it->second.reused && idle > 1) || (sweep && idle > kUnusedFrames)) Drop(it);
        it = next;
    }
    MakeRoom(0);
}

}  // namespace engine
