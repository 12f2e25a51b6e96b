#include "engine/render/SdlDevice.h"

#include <SDL.h>
#include <SDL_image.h>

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
    SDL_RenderGeometry(_renderer, tex, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                       indexCount);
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
