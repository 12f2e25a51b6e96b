#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Vertex.h"

struct SDL_Surface;

namespace engine {

// What draws the frame: SDL in the window, nothing headless. Coordinates are window pixels.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // False for the null renderer: callers skip rasterising text and masks.
    virtual bool drawsPixels() const = 0;
    virtual void OutputSize(int& w, int& h) const = 0;

    // 0 means no texture (the path could not be read).
    virtual TextureId LoadTexture(const std::string& path) = 0;
    // Copies the surface; the caller keeps ownership of it.
    virtual TextureId CreateTexture(SDL_Surface* surface) = 0;
    // The same for a picture made for the 1080-pixel-high canvas, as the image files are: the
    // device may keep it at the size the window draws it, as it does those files.
    virtual TextureId CreateImageTexture(SDL_Surface* surface) { return CreateTexture(surface); }
    // A PNG's bytes made into such a texture straight away, so its full-size pixels never exist;
    // 0 where the device does not (the caller decodes it and calls CreateImageTexture).
    virtual TextureId LoadImageTexture(const std::vector<std::uint8_t>& /*png*/) { return 0; }
    virtual void DestroyTexture(TextureId id) = 0;

    // The output keeps the last presented picture where a frame draws nothing (a window surface,
    // not swapped buffers), so a frame may redraw only the part that changed.
    virtual bool keepsPicture() const { return false; }
    // Limits the next frame, from BeginFrame to EndFrame, to some rects (clearing, drawing and
    // presenting); none: the whole output. Only where keepsPicture(). BeginFrame clears them all;
    // the frame's list is then drawn once into each, after SelectRegion(i).
    virtual void SetRegions(const PixelRect* regions, int count) {
        (void)regions;
        (void)count;
    }
    virtual void SelectRegion(int index) { (void)index; }
    // Now and then, drawn or not: drop what the device keeps for drawing (copies) that the picture
    // on screen does not use and has not for a while; once a scene was left, all of it.
    virtual void Release(bool sceneLeft = false) { (void)sceneLeft; }
    // Before a frame's draw list is built: the device may drop every texture it made here (they
    // are then loaded again at their next use, through generation()).
    virtual void Prepare() {}
    virtual void BeginFrame(uint8_t r, uint8_t g, uint8_t b) = 0;
    // nullptr clears the clip.
    virtual void SetClip(const PixelRect* rect) = 0;
    virtual void DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount) = 0;
    virtual void EndFrame() = 0;
    // Writes what the last frame drew; false when there is nothing to read.
    virtual bool SavePNG(const std::string& path) = 0;

    int drawCalls() const { return _drawCalls; }
    int verticesDrawn() const { return _vertices; }

    // The renderer the frame draws with; a null renderer when none was installed.
    static RenderDevice& Current();
    static void Install(std::unique_ptr<RenderDevice> renderer);
    static void Reset();
    // Bumped whenever the renderer changes, so cached texture ids can be reloaded.
    static int generation();

  protected:
    // Every texture id handed out so far is dead.
    static void BumpGeneration();

    int _drawCalls = 0;
    int _vertices = 0;
};

}  // namespace engine
