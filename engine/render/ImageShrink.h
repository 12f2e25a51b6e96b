#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Image files made smaller for the software renderer, which keeps them at the size it draws them.
// Halving steps average each 2x2 block, so nothing is skipped however small the target; the last
// step is bilinear, at most halving.
class ImageShrink {
  public:
    // Told the shrunk size before the first row; false stops the reading.
    using RowsBegin = std::function<bool(int w, int h)>;
    // Takes each shrunk row, y from the top, as RGBA.
    using RowSink = std::function<void(int y, const std::uint8_t* rgba)>;
    // A copy at that scale (the image itself when it is no larger); frees the image when owned.
    static SDL_Surface* Shrink(SDL_Surface* image, float scale, bool owned = true);
    // The PNG file decoded a row at a time and shrunk on the way, so the full-size image never
    // exists: the same pixels as Shrink of the whole decoded file. The rows go where they are used:
    // `begin` gets the shrunk size (and may say no), then `row` each RGBA row from the top, in order.
    // False when the file is not a plain 8-bit RGB or RGBA PNG (or is no larger than the scale), to
    // be decoded whole then, or when `begin` said no.
    static bool LoadPngRows(const std::string& path, float scale, const RowsBegin& begin, const RowSink& row);
    // The same for a PNG's bytes in memory.
    static bool LoadPngRows(const std::vector<std::uint8_t>& png, float scale, const RowsBegin& begin,
                            const RowSink& row);
    // A PNG's own size, from its header alone; false when the bytes do not start as a PNG.
    static bool PngSize(const std::vector<std::uint8_t>& png, int& w, int& h);
};

}  // namespace engine
