#include "engine/render/SdlDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/util/Log.h"

namespace engine {

SdlDevice::SdlDevice(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlDevice::~SdlDevice() {
    for (auto& [id, texture] : _textures)
        SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(_renderer);
}

void SdlDevice::OutputSize(int& w, int& h) const {
    SDL_GetRendererOutputSize(_renderer, &w, &h);
}

TextureId SdlDevice::Add(SDL_Texture* texture) {
    if (!texture) return 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureId id = _next++;
    _textures[id] = texture;
    return id;
}

TextureId SdlDevice::LoadTexture(const std::string& path) {
    SDL_Texture* texture = IMG_LoadTexture(_renderer, path.c_str());
    if (!texture) Log::Warning("Could not load texture " + path + ": " + IMG_GetError());
    return Add(texture);
}

TextureId SdlDevice::CreateTexture(SDL_Surface* surface) {
    if (!surface) return 0;
    return Add(SDL_CreateTextureFromSurface(_renderer, surface));
}

void SdlDevice::DestroyTexture(TextureId id) {
    auto it = _textures.find(id);
    if (it == _textures.end()) return;
    SDL_DestroyTexture(it->second);
    _textures.erase(it);
}

void SdlDevice::BeginFrame(uint8_t r, uint8_t g, uint8_t b) {
    _drawCalls = 0;
    _vertices = 0;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
    SDL_RenderClear(_renderer);
}

void SdlDevice::SetClip(const PixelRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlDevice::DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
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
        // Corners: bottom-left, top-left, top-right, bottom-right (as the draw list makes them).
        // Within a hundredth of a pixel: a card turned back to 0 after 360 degrees is still upright.
        auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
        auto sameUv = [](float a, float b) { return std::fabs(a - b) < 1e-5f; };
        bool upright = same(v[0].x, v[1].x) && same(v[2].x, v[3].x) && same(v[1].y, v[2].y) &&
                       same(v[0].y, v[3].y) && sameUv(v[0].u, v[1].u) && sameUv(v[2].u, v[3].u) &&
                       sameUv(v[1].v, v[2].v) && sameUv(v[0].v, v[3].v);
        bool flat = true;
        for (int k = 1; k < 4 && flat; ++k)
            flat = v[k].r == v[0].r && v[k].g == v[0].g && v[k].b == v[0].b && v[k].a == v[0].a;
        if (!upright || !flat) {
            i += 6;
            continue;
        }
        flush(i);
        runStart = i + 6;
        i += 6;
        // Edges snap to whole pixels so neighbouring cells (nine-slices) meet without a gap.
        float x0 = std::round(std::min(v[0].x, v[2].x)), x1 = std::round(std::max(v[0].x, v[2].x));
        float y0 = std::round(std::min(v[0].y, v[1].y)), y1 = std::round(std::max(v[0].y, v[1].y));
        if (x1 <= x0 || y1 <= y0) continue;
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (!tex) {
            SDL_SetRenderDrawColor(_renderer, v[0].r, v[0].g, v[0].b, v[0].a);
            SDL_RenderFillRectF(_renderer, &dst);
            continue;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        float u0 = std::min(v[1].u, v[2].u), u1 = std::max(v[1].u, v[2].u);
        float t0 = std::min(v[1].v, v[0].v), t1 = std::max(v[1].v, v[0].v);
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(t0 * th)),
                     static_cast<int>(std::lround((u1 - u0) * tw)),
                     static_cast<int>(std::lround((t1 - t0) * th))};
        int flip = SDL_FLIP_NONE;
        // Mirrored texture coordinates (flipX / flipY, or a card turned over) become flips.
        if ((v[2].u < v[1].u) != (v[2].x < v[1].x)) flip |= SDL_FLIP_HORIZONTAL;
        if ((v[0].v < v[1].v) != (v[0].y < v[1].y)) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(tex, v[0].r, v[0].g, v[0].b);
        SDL_SetTextureAlphaMod(tex, v[0].a);
        SDL_RenderCopyExF(_renderer, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    flush(indexCount);
}

void SdlDevice::EndFrame() {
    SDL_RenderPresent(_renderer);
}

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
