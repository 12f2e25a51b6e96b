#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws through an SDL_Renderer (software or OpenGL, chosen by SDL_HINT_RENDER_DRIVER before creation).
class SdlDevice : public RenderDevice {
  public:
    explicit SdlDevice(SDL_Renderer* renderer);
    ~SdlDevice() override;

    bool drawsPixels() const override { return true; }
    void OutputSize(int& w, int& h) const override;

    TextureId LoadTexture(const std::string& path) override;
    TextureId CreateTexture(SDL_Surface* surface) override;
    void DestroyTexture(TextureId id) override;

    void BeginFrame(uint8_t r, uint8_t g, uint8_t b) override;
    void SetClip(const PixelRect* rect) override;
    void DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void EndFrame() override;
    bool SavePNG(const std::string& path) override;

    SDL_Renderer* sdl() const { return _renderer; }

  private:
    TextureId Add(SDL_Texture* texture);

    SDL_Renderer* _renderer;
    std::unordered_map<TextureId, SDL_Texture*> _textures;
    TextureId _next = 1;
};

}  // namespace engine
