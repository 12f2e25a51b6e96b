#pragma once

#include <cstdint>

namespace engine {

// Laid out like SDL_Vertex so a batch goes to the GPU without a copy.
struct Vertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

// Window pixels, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

using TextureId = int;

}  // namespace engine
