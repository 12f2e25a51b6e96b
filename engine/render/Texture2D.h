#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace engine {

// An RGBA image made or read at run time (a portrait, a snapshot): pixel access, PNG in and out,
// and a device texture made on demand for drawing. Rows run from the top.
class Texture2D {
  public:
    Texture2D() = default;
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return _w; }
    int height() const { return _h; }
    // Whether pixels can be read and written (LoadImage with markNonReadable: not).
    bool isReadable() const { return _png.empty(); }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    const std::vector<uint8_t>& pixels() const { return _rgba; }

    // Replaces the image with a PNG's content; false (image unchanged) when it is not one.
    // markNonReadable: only drawn, never read: the pixels go once they are on the device (the
    // PNG is kept to make them again should the device need them), and pixel access sees none.
    bool LoadImage(const std::vector<uint8_t>& png, bool markNonReadable = false);
    bool LoadFile(const std::string& path);
    // The image as PNG bytes (empty on failure).
    std::vector<uint8_t> EncodeToPNG() const;
    // Call after pixel changes so the next draw uploads them.
    void Apply();
    // Gives the device texture back while the image is not shown; the next draw makes it again,
    // from the pixels or, for one only drawn, from its PNG.
    void ReleaseDeviceTexture();
    TextureId deviceTexture();

  private:
    bool Decode(const std::vector<uint8_t>& png);

    int _w = 0, _h = 0;
    std::vector<uint8_t> _rgba;
    std::vector<uint8_t> _png;  // of a texture not readable, while its pixels are not kept
    TextureId _texture = 0;
    int _textureGeneration = 0;  // the device the texture id belongs to
    bool _dirty = true;
};

}  // namespace engine
