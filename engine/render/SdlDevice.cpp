/*
 * Draws textured quads and triangles through an SDL renderer, with extra paths for SDL's software
 * one. There images are shrunk to one shared scale as they load, their opaque runs are recorded,
 * and turned quads are written straight into the window surface. A frame runs SetRegions,
 * BeginFrame, then SelectRegion, SetClip and DrawGeometry as needed, and EndFrame; without regions
 * the whole output is redrawn. DrawGeometry sends upright quads as copies or fills and the rest as
 * triangles, flushing pending triangles first so the paint order holds. Textures are known outside
 * by id, and 0 means none.
 */
#include "engine/render/SdlDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/ImageShrink.h"
#include "engine/render/SoftwareQuads.h"
#include "engine/util/Log.h"

namespace engine {

// Takes over the renderer, which the destructor destroys. If its info cannot be read it is treated
// as hardware, so no sized copies, shrinking or opaque runs are used.
SdlDevice::SdlDevice(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (_software) _copies = std::make_unique<SizedCopies>(_renderer);
}

SdlDevice::~SdlDevice() {
    // The copies were built on this renderer and its textures, so they go first and the renderer
    // last.
    _copies.reset();
    for (auto& [id, texture] : _textures)
        SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(_renderer);
}

void SdlDevice::OutputSize(int& w, int& h) const {
    SDL_GetRendererOutputSize(_renderer, &w, &h);
}

// Records for each row the runs of fully opaque pixels, as [from, to). Row y owns spans
// rowStart[y] up to rowStart[y + 1]. A first row with alphas 255, 255, 128, 255 gives {0, 2} and
// {3, 4}, so rowStart[1] is 2.
SdlDevice::OpaqueSpans SdlDevice::OpaqueSpans::Of(SDL_Surface* image) {
    OpaqueSpans o;
    const SDL_PixelFormat* f = image->format;
    const bool keyed = SDL_HasColorKey(image) == SDL_TRUE;
    o.rowStart.assign(static_cast<size_t>(image->h) + 1, 0);
    if (f->Amask == 0 && !keyed && !SDL_ISPIXELFORMAT_INDEXED(f->format)) {
        // No alpha at all: every row is one opaque span.
        for (int y = 0; y < image->h; ++y) {
            o.spans.push_back({0, image->w});
            o.rowStart[y + 1] = static_cast<std::uint32_t>(o.spans.size());
        }
        return o;
    }
    if (f->BytesPerPixel != 4 || keyed || SDL_ISPIXELFORMAT_INDEXED(f->format)) return o;  // blend it all
    if (SDL_MUSTLOCK(image)) SDL_LockSurface(image);
    for (int y = 0; y < image->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w;) {
            // Skip what is not fully opaque, then take the longest opaque run. Two runs in a row
            // therefore have a gap between them, which lets Covers test a single run.
            while (x < image->w && (row[x] & f->Amask) != f->Amask)
                ++x;
            int from = x;
            while (x < image->w && (row[x] & f->Amask) == f->Amask)
                ++x;
            if (x > from) o.spans.push_back({from, x});
        }
        // Written for rows without a run too: start and end are then equal and the row reads as
        // empty.
        o.rowStart[y + 1] = static_cast<std::uint32_t>(o.spans.size());
    }
    if (SDL_MUSTLOCK(image)) SDL_UnlockSurface(image);
    return o;
}

// Tells whether each pixel of r is opaque. A rect that is empty or starts outside the image is not
// covered, and a bottom past the last row is refused before rowStart is read. Answers are kept per
// rect, as the same sprite cell tends to be drawn frame after frame.
bool SdlDevice::OpaqueSpans::Covers(const SDL_Rect& r) const {
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.y + r.h >= static_cast<int>(rowStart.size()))
        return false;
    const std::uint64_t key = (std::uint64_t(std::uint16_t(r.x)) << 48) |
                              (std::uint64_t(std::uint16_t(r.y)) << 32) |
                              (std::uint64_t(std::uint16_t(r.w)) << 16) | std::uint16_t(r.h);
    if (auto it = known.find(key); it != known.end()) return it->second;
    bool covered = true;
    for (int y = r.y; y < r.y + r.h && covered; ++y) {
        auto first = spans.begin() + rowStart[y], last = spans.begin() + rowStart[y + 1];
        // The last span starting at or before r.x must reach past the rect's right edge.
        auto after = std::upper_bound(first, last, r.x, [](int x, const Span& s) { return x < s.from; });
        // With runs {0, 4} and {6, 10}, a rect at x 7 of width 3 finds {6, 10} and passes, as 10
        // reaches 10. At x 3 with width 4 it finds {0, 4}, which ends before 7, and fails.
        covered = after != first && std::prev(after)->to >= r.x + r.w;
    }
    known.emplace(key, covered);
    return covered;
}

// Registers a texture and takes ownership of it; a null one gives id 0, so callers can pass a
// failed creation straight in. The pixels are only read here, to find opaque runs, and stay the
// caller's.
TextureId SdlDevice::Add(SDL_Texture* texture, SDL_Surface* pixels) {
    if (!texture) return 0;
    if (_software && pixels) {
        OpaqueSpans spans = OpaqueSpans::Of(pixels);
        if (!spans.spans.empty()) _opaque[texture] = std::move(spans);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureId id = _next++;
    _textures[id] = texture;
    return id;
}

// Output height over art height, never above full size nor below an eighth. An output half as high
// as kArtHeight gives 0.5; a height of 0 gives 0.125.
float SdlDevice::WantedImageScale() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return std::clamp(static_cast<float>(h) / kArtHeight, 1.0f / 8.0f, 1.0f);
}

// The first image fixes the scale and later ones reuse it, even if the window has changed since,
// so all images loaded together are equally sharp. DropAllTextures sets the count back to 0 and so
// lets the next load choose anew.
float SdlDevice::ImageScaleForLoad() {
    if (_imagesLoaded == 0) _imageScale = WantedImageScale();
    ++_imagesLoaded;
    return _imageScale;
}

// Lets `read` write an image row by row into a locked texture: the first callback creates and
// locks it once the size is known, the second fills one row. Returns 0 on failure, with nothing
// left behind.
TextureId SdlDevice::ReadShrunk(
    const std::function<bool(float, const ImageShrink::RowsBegin&, const ImageShrink::RowSink&)>& read) {
    SDL_Texture* texture = nullptr;
    Uint8* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
    // The scale is worked out without counting an image yet: if this read fails, LoadTexture falls
    // back to its other path, which does its own counting.
    const bool done = read(
        _imagesLoaded == 0 ? WantedImageScale() : _imageScale,
        [&](int w, int h) {
            texture =
                SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            void* locked = nullptr;
            if (!texture || SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return false;
            pixels = static_cast<Uint8*>(locked);
            width = w;
            height = h;
            return true;
        },
        [&](int y, const std::uint8_t* rgba) {
            auto* out = reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
            // RGBA bytes become one ARGB word: 0x10, 0x20, 0x30, 0xFF turn into 0xFF102030.
            for (int x = 0; x < width; ++x, rgba += 4)
                out[x] = (Uint32(rgba[3]) << 24) | (Uint32(rgba[0]) << 16) | (Uint32(rgba[1]) << 8) | rgba[2];
        });
    if (!done) {
        if (texture) {
            // Pixels are set only after a successful lock, so a texture that was created but not
            // locked is destroyed without an unlock.
            if (pixels) SDL_UnlockTexture(texture);
            SDL_DestroyTexture(texture);
        }
        return 0;
    }
    ImageScaleForLoad();
    // The texture's own pixels, seen as a surface for its opaque runs.
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    // The texture must stay locked until Add has read the opaque runs, because the view points
    // into its memory. Freeing the view leaves those pixels alone.
    const TextureId id = Add(texture, view);
    if (view) SDL_FreeSurface(view);
    SDL_UnlockTexture(texture);
    return id;
}

TextureId SdlDevice::LoadShrunkPng(const std::string& path) {
    return ReadShrunk([&](float scale, const ImageShrink::RowsBegin& begin, const ImageShrink::RowSink& row) {
        return ImageShrink::LoadPngRows(path, scale, begin, row);
    });
}

TextureId SdlDevice::LoadImageTexture(const std::vector<std::uint8_t>& png) {
    if (!_software) return 0;
    return ReadShrunk([&](float scale, const ImageShrink::RowsBegin& begin, const ImageShrink::RowSink& row) {
        return ImageShrink::LoadPngRows(png, scale, begin, row);
    });
}

TextureId SdlDevice::LoadTexture(const std::string& path) {
    // Shrunk as its rows are read, straight into the texture, where the file allows: neither the
    // full-size image nor a second copy of the shrunk one ever exists.
    if (_software)
        if (const TextureId id = LoadShrunkPng(path)) return id;
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) {
        Log::Warning("Could not load texture " + path + ": " + IMG_GetError());
        return 0;
    }
    if (_software) {
        // From here on image is the shrunk surface, so the texture, its opaque runs and the final
        // free all refer to the same pixels.
        image = ImageShrink::Shrink(image, ImageScaleForLoad());
        if (!image) {
            Log::Warning("Could not scale texture " + path + ": " + SDL_GetError());
            return 0;
        }
    }
    SDL_Texture* texture = MakeTexture(image);
    if (!texture) Log::Warning("Could not load texture " + path + ": " + SDL_GetError());
    // Also reached with a null texture: Add then returns 0 and the surface is still freed.
    TextureId id = Add(texture, image);
    SDL_FreeSurface(image);
    return id;
}

TextureId SdlDevice::CreateTexture(SDL_Surface* surface) {
    if (!surface) return 0;
    return Add(MakeTexture(surface), surface);
}

TextureId SdlDevice::CreateImageTexture(SDL_Surface* surface) {
    if (!surface) return 0;
    if (!_software) return CreateTexture(surface);
    SDL_Surface* sized = ImageShrink::Shrink(surface, ImageScaleForLoad(), false);
    if (!sized) return 0;
    TextureId id = Add(MakeTexture(sized), sized);
    // Shrink may hand back the surface it was given, which belongs to the caller; only a separate
    // result is freed.
    if (sized != surface) SDL_FreeSurface(sized);
    return id;
}

// Makes a texture without registering it and leaves the surface to the caller. Null means that
// creating or filling it failed; a half-made texture is destroyed first.
SDL_Texture* SdlDevice::MakeTexture(SDL_Surface* surface) {
    if (!_software) return SDL_CreateTextureFromSurface(_renderer, surface);
    // Streaming ARGB, so turned quads can read its texels (the software renderer hands out its
    // own pixels: nothing is copied).
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             surface->w, surface->h);
    if (!texture) return nullptr;
    const Uint32 format = surface->format->format;
    bool ok = false;
    if (!SDL_ISPIXELFORMAT_INDEXED(format) && SDL_HasColorKey(surface) == SDL_FALSE) {
        // Converted straight into the texture's pixels: no second copy of a large image.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
            ok = SDL_ConvertPixels(surface->w, surface->h, format, surface->pixels, surface->pitch,
                                   SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
            SDL_UnlockTexture(texture);
        }
    } else if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
        // A palette or colour key: SDL's conversion turns them into alpha.
        if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
        ok = SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) == 0;
        if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    if (!ok) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

// Writes one turned quad into the window surface, past SDL's own drawing. False means it was not
// drawn and the caller must leave it to SDL's triangles: a render target is set, there is no
// window surface, or the texture is not lockable ARGB. A null texture leaves the texels empty.
bool SdlDevice::DrawTurned(SDL_Texture* texture, const Vertex* v) {
    if (SDL_GetRenderTarget(_renderer) != nullptr) return false;
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return false;
    Texels texels;
    if (texture) {
        void* pixels = nullptr;
        int pitch = 0;
        Uint32 format = 0;
        if (SDL_QueryTexture(texture, &format, nullptr, &texels.width, &texels.height) != 0 ||
            format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
            return false;
        texels.pixels = static_cast<const std::uint32_t*>(pixels);
        // SDL counts the pitch in bytes, the texels in 4-byte pixels: 400 bytes are 100 texels.
        texels.pitch = pitch / 4;
    }
    // What SDL queued so far lies under this quad.
    SDL_RenderFlush(_renderer);
    // SDL's clip does not hold for direct writes, so the same limits are passed along by hand.
    SDL_Rect clip = _clipOn ? _clipNow : SDL_Rect{0, 0, surface->w, surface->h};
    bool drawn = DrawTurnedQuad(surface, clip, texels, v);
    if (texture) SDL_UnlockTexture(texture);
    return drawn;
}

// Gives the size of the texture as stored, which for a shrunk image is smaller than its source.
bool SdlDevice::TextureSize(TextureId id, int& w, int& h) const {
    auto it = _textures.find(id);
    return it != _textures.end() && SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h) == 0;
}

void SdlDevice::DestroyTexture(TextureId id) {
    auto it = _textures.find(id);
    if (it == _textures.end()) return;
    // Copies and opaque runs are keyed by the texture's address. They go before it is destroyed,
    // since a later texture could get the same address and inherit them.
    if (_copies) _copies->Forget(it->second);
    _opaque.erase(it->second);
    SDL_DestroyTexture(it->second);
    _textures.erase(it);
}

// Ids are not handed out again afterwards, because _next keeps counting: an old id finds no
// texture instead of a wrong one.
void SdlDevice::DropAllTextures() {
    if (_copies) _copies->Clear();
    for (auto& [id, texture] : _textures)
        SDL_DestroyTexture(texture);
    _textures.clear();
    _opaque.clear();
    _imagesLoaded = 0;
    BumpGeneration();
}

// The one percent of slack avoids reloading for a tiny change: images loaded at 0.5 are dropped
// only when the wanted scale passes 0.505.
void SdlDevice::Prepare() {
    // A window grown past the size the images were loaded for would show them blurred: load them
    // again at the new size. A smaller window keeps them (and draws them scaled).
    if (_software && _imagesLoaded > 0 && WantedImageScale() > _imageScale * 1.01f) DropAllTextures();
}

// Sets the rects the coming frame redraws. A null list, or a device that does not keep its
// picture, leaves the list empty, which the other frame methods take as a whole frame.
void SdlDevice::SetRegions(const PixelRect* regions, int count) {
    _regions.clear();
    _region.reset();
    if (!keepsPicture() || !regions) return;
    for (int i = 0; i < count; ++i)
        _regions.push_back(SDL_Rect{regions[i].x, regions[i].y, regions[i].w, regions[i].h});
}

// Limits drawing to one region; later SetClip calls cut their rect to it. An index out of range
// changes nothing.
void SdlDevice::SelectRegion(int index) {
    if (index < 0 || index >= static_cast<int>(_regions.size())) return;
    const SDL_Rect& r = _regions[index];
    _region = PixelRect{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(_renderer, &r);
    _clipOn = true;
    _clipNow = r;
}

void SdlDevice::BeginFrame(uint8_t r, uint8_t g, uint8_t b) {
    _drawCalls = 0;
    _vertices = 0;
    SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
    // The clip goes before the fill, as a clip left from earlier drawing would cut the region
    // fills short.
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    if (!_regions.empty()) {
        SDL_RenderFillRects(_renderer, _regions.data(), static_cast<int>(_regions.size()));
        return;
    }
    SDL_RenderClear(_renderer);
}

// A null rect means the selected region if there is one, else no clip. With a region at x 0 of
// width 100, a clip at x 80 of width 50 leaves x 80 of width 20.
void SdlDevice::SetClip(const PixelRect* rect) {
    _clipEmpty = false;
    _clipOn = false;
    if (!rect && !_region) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_Rect r = rect ? SDL_Rect{rect->x, rect->y, rect->w, rect->h}
                      : SDL_Rect{_region->x, _region->y, _region->w, _region->h};
    if (rect && _region) {
        SDL_Rect area{_region->x, _region->y, _region->w, _region->h}, both{0, 0, 0, 0};
        SDL_IntersectRect(&r, &area, &both);
        r = both;
    }
    // SDL takes an empty clip rect for none: draw nothing instead.
    _clipEmpty = r.w <= 0 || r.h <= 0;
    // SDL's clip is left as it was; DrawGeometry returns early on _clipEmpty.
    if (_clipEmpty) return;
    SDL_RenderSetClipRect(_renderer, &r);
    _clipOn = true;
    _clipNow = r;
}

void SdlDevice::DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
    // The vertices are handed to SDL by a cast. This checks the size only, so the order of the
    // fields has to be kept in step by hand.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
    if (_clipEmpty) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        auto it = _textures.find(texture);
        if (it != _textures.end()) tex = it->second;
    }
    ++_drawCalls;
    _vertices += vertexCount;
    // Upright quads go as plain copies: faster in software, and SDL's software triangles sample
    // large textures badly. Everything else stays geometry, in order.
    int runStart = 0;
    auto flush = [&](int end) {
        if (end > runStart)
            SDL_RenderGeometry(_renderer, tex, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount,
                               indices + runStart, end - runStart);
    };
    // Indices from runStart to i are triangles still waiting to be drawn. A quad is six indices b,
    // b+1, b+2, b, b+2, b+3; anything else moves on by one triangle and stays in the run. Fewer
    // than six left over go out with the last flush.
    for (int i = 0; i + 6 <= indexCount;) {
        const int* q = indices + i;
        int b = q[0];
        bool quad = q[1] == b + 1 && q[2] == b + 2 && q[3] == b && q[4] == b + 2 && q[5] == b + 3 &&
                    b + 3 < vertexCount;
        if (!quad) {
            i += 3;
            continue;
        }
        const Vertex* v = vertices + b;
        if (_clipOn) {
            // Wholly outside the clip (another changed rect's part of the frame): nothing to do.
            float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
            for (int k = 1; k < 4; ++k) {
                x0 = std::min(x0, v[k].x), x1 = std::max(x1, v[k].x);
                y0 = std::min(y0, v[k].y), y1 = std::max(y1, v[k].y);
            }
            // One pixel of slack allows for edges that move when snapped. With a clip from 100 to
            // 150, a quad is skipped if it ends before 99 or starts after 151.
            if (x1 < static_cast<float>(_clipNow.x) - 1.0f || y1 < static_cast<float>(_clipNow.y) - 1.0f ||
                x0 > static_cast<float>(_clipNow.x + _clipNow.w) + 1.0f ||
                y0 > static_cast<float>(_clipNow.y + _clipNow.h) + 1.0f) {
                flush(i);
                runStart = i + 6;
                i += 6;
                continue;
            }
        }
        // A copy takes one colour for the whole quad, so corners of different colours stay in the
        // triangle run, where SDL blends between them.
        bool flat = true;
        for (int k = 1; k < 4 && flat; ++k)
            flat = v[k].r == v[0].r && v[k].g == v[0].g && v[k].b == v[0].b && v[k].a == v[0].a;
        if (!flat) {
            i += 6;
            continue;
        }
        // Edges snap to whole pixels so neighbouring cells (nine-slices) meet without a gap. The
        // draw list's diff relies on this rule (SnapUpright) to skip moves that draw the same.
        SnappedQuad snapped;
        if (!SnapUpright(v, snapped)) {
            // Turned: drawn here in software, else left to SDL's triangles.
            if (_software && IsParallelogram(v)) {
                flush(i);
                runStart = i;
                // If this fails, runStart still points at the quad and it goes out with the next
                // triangles.
                if (DrawTurned(tex, v)) runStart = i + 6;
            }
            i += 6;
            continue;
        }
        // Earlier triangles go first, and the quad leaves the run before the size check: one that
        // snaps to no width or height is dropped, not drawn as triangles.
        flush(i);
        runStart = i + 6;
        i += 6;
        const float x0 = snapped.x0, x1 = snapped.x1, y0 = snapped.y0, y1 = snapped.y1;
        if (x1 <= x0 || y1 <= y0) continue;
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (!tex) {
            SDL_SetRenderDrawColor(_renderer, v[0].r, v[0].g, v[0].b, v[0].a);
            SDL_RenderFillRectF(_renderer, &dst);
            continue;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // Corners 1 and 2 differ along x, corners 0 and 1 along y. A u from 0.25 to 0.5 in a
        // texture 256 wide gives source x 64 and width 64.
        float u0 = std::min(v[1].u, v[2].u), u1 = std::max(v[1].u, v[2].u);
        float t0 = std::min(v[1].v, v[0].v), t1 = std::max(v[1].v, v[0].v);
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(t0 * th)),
                     static_cast<int>(std::lround((u1 - u0) * tw)),
                     static_cast<int>(std::lround((t1 - t0) * th))};
        // A flip is needed only if texture and screen run opposite ways along an axis; when both
        // are reversed they cancel out.
        int flip = SDL_FLIP_NONE;
        // Mirrored texture coordinates (flipX / flipY, or a card turned over) become flips.
        if ((v[2].u < v[1].u) != (v[2].x < v[1].x)) flip |= SDL_FLIP_HORIZONTAL;
        if ((v[0].v < v[1].v) != (v[0].y < v[1].y)) flip |= SDL_FLIP_VERTICAL;
        SDL_Rect to{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                    static_cast<int>(y1 - y0)};
        if (_software) {
            // One pixel apart is rounding (an image drawn at its own size, its edges snapped to
            // whole pixels), not a scale: copy it one to one rather than resample it.
            if (std::abs(src.w - to.w) == 1 && src.w >= 16 && src.x + to.w <= tw) src.w = to.w;
            // The changed size must still fit the texture: 64 rows drawn on 65 pixels read a 65th
            // row if there is one, and otherwise stay scaled. Under 16, one pixel is too large a
            // share to pass as rounding.
            if (std::abs(src.h - to.h) == 1 && src.h >= 16 && src.y + to.h <= th) src.h = to.h;
        }
        bool plain = src.w == to.w && src.h == to.h && flip == SDL_FLIP_NONE && v[0].r == 255 &&
                     v[0].g == 255 && v[0].b == 255 && v[0].a == 255;
        auto spans = _opaque.find(tex);
        // Tested after the source size is settled, so that it covers exactly the texels to be
        // read.
        const bool opaque = spans != _opaque.end() && spans->second.Covers(src);
        // Scaled, flipped or tinted quads try the sized copies first; if those decline, the quad
        // falls through to SDL's own copy below.
        if (_copies && !plain &&
            _copies->Draw(tex, src, to, flip, SDL_Color{v[0].r, v[0].g, v[0].b, v[0].a}, opaque))
            continue;
        if (plain) {
            // A one-to-one copy of opaque pixels looks the same without blending, at half the cost.
            if (opaque) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(_renderer, tex, &src, &to);
                // Add set blending and the other paths count on it, so it is put back at once.
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                continue;
            }
        }
        SDL_SetTextureColorMod(tex, v[0].r, v[0].g, v[0].b);
        SDL_SetTextureAlphaMod(tex, v[0].a);
        SDL_RenderCopyExF(_renderer, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // Colour and alpha go back to neutral, because the opaque copy above sets neither and
        // would otherwise show this quad's tint.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    flush(indexCount);
}

// Shows the frame and forgets its regions, so the next one is drawn whole unless SetRegions is
// called again.
void SdlDevice::EndFrame() {
    if (!_regions.empty()) {
        // The software renderer draws straight into the window surface: show just the regions.
        SDL_RenderFlush(_renderer);
        if (SDL_Window* window = SDL_RenderGetWindow(_renderer))
            SDL_UpdateWindowSurfaceRects(window, _regions.data(), static_cast<int>(_regions.size()));
        _regions.clear();
        _region.reset();
    } else {
        SDL_RenderPresent(_renderer);
    }
    if (_copies) _copies->EndFrame();
}

// Reads the renderer's current picture back, so it has to be drawn already. Returns false if the
// surface, the read or the write fails.
bool SdlDevice::SavePNG(const std::string& path) {
    int w = 0, h = 0;
    OutputSize(w, h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_RenderSetClipRect(_renderer, nullptr);
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                   surface->pitch) == 0;
    if (ok) {
        // Nothing drawn is transparent; the file should look like the window.
        auto* px = static_cast<uint8_t*>(surface->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[y * surface->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
    }
    if (!ok) Log::Error(std::string("Could not write screenshot ") + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
