/*
 * Gives out rising texture ids, 0 for an empty path or null surface, and counts draw calls and
 * vertices since the last BeginFrame.
 */
#include "engine/render/NullDevice.h"

namespace engine {

TextureId NullDevice::LoadTexture(const std::string& path) {
    return path.empty() ? 0 : _next++;
}

TextureId NullDevice::CreateTexture(SDL_Surface* surface) {
    return surface ? _next++ : 0;
}

void NullDevice::BeginFrame(uint8_t, uint8_t, uint8_t) {
    _drawCalls = 0;
    _vertices = 0;
}

void NullDevice::DrawGeometry(TextureId, const Vertex*, int vertexCount, const int*, int) {
    ++_drawCalls;
    _vertices += vertexCount;
}

}  // namespace engine
