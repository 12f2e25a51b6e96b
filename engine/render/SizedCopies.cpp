#include "engine/render/SizedCopies.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kFrac = 256;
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

// Where pixel i of a quad `size` long samples texels from0 .. from0 + count - 1 (bilinear): the
// two texels and the weight of the second in 1/kFrac.
void Axis(int i, int size, int from0, int count, bool mirrored, int& a, int& b, int& f) {
    if (mirrored) i = size - 1 - i;
    double p = from0 + (i + 0.5) * count / size - 0.5;
    p = std::clamp(p, static_cast<double>(from0), static_cast<double>(from0 + count - 1));
    a = static_cast<int>(p);
    b = std::min(a + 1, from0 + count - 1);
    f = static_cast<int>((p - a) * kFrac + 0.5);
}

// The texels of `src`, locked for reading (unlock after): the device's atlas textures hold ARGB8888
// texels readable in place. False when these are not such.
bool LockTexels(SDL_Texture* texture, const SDL_Rect& src, const std::uint32_t*& texels, int& stride) {
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > tw || src.y + src.h > th)
        return false;
    void* from = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &from, &pitch) != 0) return false;
    texels = static_cast<const std::uint32_t*>(from);
    stride = pitch / 4;
    return true;
}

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
        made.opaque = opaque;
        // A wash whose every row is one colour (a shade, a cover over the screen) keeps those
        // colours alone: a full-screen copy of it would be screen-sized for a few kilobytes of art.
        if (!FindRows(texture, src, key, mod, made)) {
            // SDL scales a quad reaching past its target into a temporary of the quad's whole size
            // first (four screens for a map twice the window's size): such a part is scaled here.
            const bool part = key.vw != key.w || key.vh != key.h;
            if (part) made.texture = Scale(texture, src, key, mod, made);
            if (!made.texture && !made.uniform) {
                made.texture = Make(texture, src, key, mod, opaque);
                if (!made.texture) return false;
                FindUniform(made, shown.w, shown.h);
            }
        }
        it = _copies.emplace(key, made).first;
        if (it->second.texture) _bytes += bytes;
    } else if (it->second.lastUsed != _frame) {
        it->second.reused = true;
    }
    Copy& copy = it->second;
    copy.lastUsed = _frame;
    copy.lastTicks = SDL_GetTicks64();
    if (!copy.rows.empty()) {
        // Runs of rows of one colour, each a filled rect.
        for (int y = 0; y < shown.h;) {
            const SDL_Color c = copy.rows[y];
            int end = y + 1;
            while (end < shown.h && copy.rows[end].r == c.r && copy.rows[end].g == c.g &&
                   copy.rows[end].b == c.b && copy.rows[end].a == c.a)
                ++end;
            const Uint8 a = static_cast<Uint8>((c.a * mod.a + 127) / 255);
            const SDL_Rect band{shown.x, shown.y + y, shown.w, end - y};
            if (a > 0 && (SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, a) != 0 ||
                          SDL_RenderFillRect(_renderer, &band) != 0))
                return false;
            y = end;
        }
        return true;
    }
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

SDL_Texture* SizedCopies::Scale(SDL_Texture* texture, const SDL_Rect& src, const Key& key, SDL_Color mod,
                                Copy& copy) {
    // Texels readable in place (the device's streaming textures), else SDL makes the copy.
    const std::uint32_t* texels = nullptr;
    int stride = 0;
    if (!LockTexels(texture, src, texels, stride)) return nullptr;
    const Uint32 outFormat = copy.opaque ? static_cast<Uint32>(SDL_PIXELFORMAT_RGB888)
                                         : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* out = SDL_CreateTexture(_renderer, outFormat, SDL_TEXTUREACCESS_STREAMING, key.vw, key.vh);
    void* to = nullptr;
    int toPitch = 0;
    if (!out || SDL_LockTexture(out, nullptr, &to, &toPitch) != 0) {
        if (out) SDL_DestroyTexture(out);
        SDL_UnlockTexture(texture);
        return nullptr;
    }
    // Bilinear, each copy pixel from its own place in the whole w x h quad: the kept part is the
    // same pixels a copy of the whole would hold there.
    thread_local std::vector<int> xs;
    xs.resize(static_cast<size_t>(key.vw) * 3);
    for (int x = 0; x < key.vw; ++x)
        Axis(key.ox + x, key.w, src.x, src.w, key.flip & SDL_FLIP_HORIZONTAL, xs[x * 3], xs[x * 3 + 1],
             xs[x * 3 + 2]);
    const std::uint32_t mr = mod.r, mg = mod.g, mb = mod.b;
    const bool tinted = mr != 255 || mg != 255 || mb != 255;
    auto lerp = [](std::uint32_t p, std::uint32_t q, int f, int shift) {
        int a = static_cast<int>((p >> shift) & 0xff), b = static_cast<int>((q >> shift) & 0xff);
        return a * (kFrac - f) + b * f;
    };
    bool uniform = true;
    std::uint32_t first = 0;
    for (int y = 0; y < key.vh; ++y) {
        int y0 = 0, y1 = 0, fy = 0;
        Axis(key.oy + y, key.h, src.y, src.h, key.flip & SDL_FLIP_VERTICAL, y0, y1, fy);
        const std::uint32_t* r0 = texels + static_cast<std::ptrdiff_t>(y0) * stride;
        const std::uint32_t* r1 = texels + static_cast<std::ptrdiff_t>(y1) * stride;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(to) +
                                                     static_cast<std::ptrdiff_t>(y) * toPitch);
        for (int x = 0; x < key.vw; ++x) {
            const int x0 = xs[x * 3], x1 = xs[x * 3 + 1], fx = xs[x * 3 + 2];
            const std::uint32_t p00 = r0[x0], p01 = r0[x1], p10 = r1[x0], p11 = r1[x1];
            std::uint32_t c[4];
            for (int k = 0; k < 4; ++k) {
                const int shift = k * 8;
                const int top = lerp(p00, p01, fx, shift), bottom = lerp(p10, p11, fx, shift);
                c[k] = static_cast<std::uint32_t>((top * (kFrac - fy) + bottom * fy + kFrac * kFrac / 2) /
                                                  (kFrac * kFrac));
            }
            if (tinted) {
                c[2] = (c[2] * mr + 127) / 255;
                c[1] = (c[1] * mg + 127) / 255;
                c[0] = (c[0] * mb + 127) / 255;
            }
            const std::uint32_t a = copy.opaque ? 255u : c[3];
            const std::uint32_t p = (a << 24) | (c[2] << 16) | (c[1] << 8) | c[0];
            row[x] = p;
            if (x == 0 && y == 0) first = p;
            uniform = uniform && p == first;
        }
    }
    SDL_UnlockTexture(out);
    SDL_UnlockTexture(texture);
    if (uniform) {
        // One colour throughout: drawn as a fill from now on.
        copy.uniform = true;
        copy.colour = SDL_Color{Uint8(first >> 16), Uint8(first >> 8), Uint8(first), Uint8(first >> 24)};
        SDL_DestroyTexture(out);
        return nullptr;
    }
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out, SDL_ScaleModeNearest);
    return out;
}

bool SizedCopies::FindRows(SDL_Texture* texture, const SDL_Rect& src, const Key& key, SDL_Color mod,
                           Copy& copy) {
    const std::uint32_t* texels = nullptr;
    int stride = 0;
    if (!LockTexels(texture, src, texels, stride)) return false;
    thread_local std::vector<std::uint32_t> sourceRows;
    sourceRows.resize(static_cast<std::size_t>(src.h));
    bool rows = true;
    for (int y = 0; y < src.h && rows; ++y) {
        const std::uint32_t* row = texels + static_cast<std::ptrdiff_t>(src.y + y) * stride + src.x;
        sourceRows[y] = row[0];
        rows = std::all_of(row, row + src.w, [&](std::uint32_t p) { return p == row[0]; });
    }
    SDL_UnlockTexture(texture);
    if (!rows) return false;
    // The pixels Scale would make, one per row: across a row both texels it mixes are the same.
    copy.rows.resize(static_cast<std::size_t>(key.vh));
    for (int y = 0; y < key.vh; ++y) {
        int y0 = 0, y1 = 0, fy = 0;
        Axis(key.oy + y, key.h, src.y, src.h, key.flip & SDL_FLIP_VERTICAL, y0, y1, fy);
        const std::uint32_t p = sourceRows[y0 - src.y], q = sourceRows[y1 - src.y];
        int c[4];
        for (int k = 0; k < 4; ++k) {
            const int a = static_cast<int>((p >> (k * 8)) & 0xff) * kFrac;
            const int b = static_cast<int>((q >> (k * 8)) & 0xff) * kFrac;
            c[k] = (a * (kFrac - fy) + b * fy + kFrac * kFrac / 2) / (kFrac * kFrac);
        }
        copy.rows[y] = SDL_Color{Uint8((c[2] * mod.r + 127) / 255), Uint8((c[1] * mod.g + 127) / 255),
                                 Uint8((c[0] * mod.b + 127) / 255), copy.opaque ? Uint8(255) : Uint8(c[3])};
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

void SizedCopies::Release(bool sceneLeft) {
    if (sceneLeft) {
        Clear();
        return;
    }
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
