#pragma once

#include <cstdint>

#include "engine/render/Vertex.h"

struct SDL_Surface;
struct SDL_Rect;

namespace engine {

// Texels of an ARGB8888 image (or none, for a plain colour).
struct Texels {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // in pixels
};

// Draws a turned quad (corners in fan order, a parallelogram in place and in texture) of one
// colour straight into a 32-bit XRGB or ARGB surface: the nearest texel, tinted, blended by its
// alpha. A pixel is drawn where its centre lies inside, so quads sharing an edge meet without
// gap or overlap, and its texel comes from its own position alone, so a frame redrawn in part
// matches the whole. SDL's own triangles blend each pixel through its slow generic blitter,
// several times slower. False when it cannot (another surface format, not a parallelogram).
bool DrawTurnedQuad(SDL_Surface* target, const SDL_Rect& clip, const Texels& texels, const Vertex v[4]);

// Whether the corners (fan order) form a parallelogram, in place and in texture.
bool IsParallelogram(const Vertex v[4]);

}  // namespace engine
