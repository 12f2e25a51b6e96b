#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/ImageShrink.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SizedCopies.h"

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
    TextureId CreateImageTexture(SDL_Surface* surface) override;
    TextureId LoadImageTexture(const std::vector<std::uint8_t>& png) override;
    void DestroyTexture(TextureId id) override;

    bool keepsPicture() const override { return _software; }
    void SetRegions(const PixelRect* regions, int count) override;
    void SelectRegion(int index) override;
    void Prepare() override;
    void Release(bool sceneLeft = false) override {
        if (_copies) _copies->Release(sceneLeft);
    }
    void BeginFrame(uint8_t r, uint8_t g, uint8_t b) override;
    void SetClip(const PixelRect* rect) override;
    void DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void EndFrame() override;
    bool SavePNG(const std::string& path) override;

    SDL_Renderer* sdl() const { return _renderer; }
    // The software renderer keeps drawn-size copies of what it draws scaled or tinted.
    const SizedCopies* sizedCopies() const { return _copies.get(); }
    // The software renderer loads image files at the size the window draws them (art is made for
    // a 1080-pixel-high screen), never above their own: 1 for OpenGL.
    float imageScale() const { return _imageScale; }
    // Pixel size of a texture as the renderer holds it; false for an unknown id.
    bool TextureSize(TextureId id, int& w, int& h) const;

  private:
    TextureId Add(SDL_Texture* texture, SDL_Surface* pixels);
    // An image file the software renderer can shrink while reading it, read into a new texture;
    // 0 when the file is not one, to be decoded whole.
    TextureId LoadShrunkPng(const std::string& path);
    // A picture the reader shrinks to the given scale while reading, its rows put straight into a new
    // texture; 0 when the reader could not.
    TextureId ReadShrunk(
        const std::function<bool(float, const ImageShrink::RowsBegin&, const ImageShrink::RowSink&)>& read);
    SDL_Texture* MakeTexture(SDL_Surface* surface);
    // A turned quad of one colour drawn straight into the window surface; false: left to SDL.
    bool DrawTurned(SDL_Texture* texture, const Vertex* corners);
    // The fully opaque runs of each row of an image, so one-to-one copies from inside them can
    // skip blending. What a rect gives is remembered.
    struct OpaqueSpans {
        struct Span {
            int from, to;  // [from, to)
        };
        std::vector<std::uint32_t> rowStart;  // row y's spans are [rowStart[y], rowStart[y + 1])
        std::vector<Span> spans;
        mutable std::unordered_map<std::uint64_t, bool> known;
        static OpaqueSpans Of(SDL_Surface* image);
        bool Covers(const SDL_Rect& r) const;
    };
    static constexpr float kArtHeight = 1080.0f;
    float WantedImageScale() const;
    // The scale images load at: fixed by the first one loaded, so all of them agree.
    float ImageScaleForLoad();
    void DropAllTextures();

    SDL_Renderer* _renderer;
    std::unique_ptr<SizedCopies> _copies;
    std::unordered_map<TextureId, SDL_Texture*> _textures;
    std::unordered_map<SDL_Texture*, OpaqueSpans> _opaque;  // software only
    TextureId _next = 1;
    bool _software = false;
    std::vector<SDL_Rect> _regions;    // of the frame being drawn; empty: all of it
    std::optional<PixelRect> _region;  // the one drawn into now
    bool _clipEmpty = false;           // nothing of what follows can show
    bool _clipOn = false;              // SDL's clip rect, as last set here
    SDL_Rect _clipNow{0, 0, 0, 0};
    float _imageScale = 1.0f;
    int _imagesLoaded = 0;
};

}  // namespace engine
