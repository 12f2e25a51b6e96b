/*
 * A device without output: it reports a settable size, keeps texture ids and draw counts, and lets
 * clipping, frame ends and texture destruction pass without effect.
 */
#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

// Headless: counts what would be drawn and hands out texture ids.
class NullDevice : public RenderDevice {
  public:
    explicit NullDevice(int width = 1280, int height = 720) : _w(width), _h(height) {}

    bool drawsPixels() const override { return false; }
    void OutputSize(int& w, int& h) const override {
        w = _w;
        h = _h;
    }
    void Resize(int w, int h) {
        _w = w;
        _h = h;
    }

    TextureId LoadTexture(const std::string& path) override;
    TextureId CreateTexture(SDL_Surface* surface) override;
    void DestroyTexture(TextureId) override {}

    void BeginFrame(uint8_t, uint8_t, uint8_t) override;
    void SetClip(const PixelRect*) override {}
    void DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void EndFrame() override {}
    bool SavePNG(const std::string&) override { return false; }

  private:
    int _w, _h;
    // Starts at 1 because 0 means no texture; ids are not reused, as DestroyTexture does nothing.
    TextureId _next = 1;
};

}  // namespace engine
