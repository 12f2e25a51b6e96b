/*
 * Draws nothing: a non-empty path or non-null surface gets the next texture id, and draw calls and
 * vertices are counted afresh from each BeginFrame.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

TextureId NullRenderer::LoadTexture(const std::string& path) {
    return path.empty() ? 0 : _next++;
}

TextureId NullRenderer::CreateTexture(SDL_Surface* surface) {
    return surface ? _next++ : 0;
}

void NullRenderer::BeginFrame(uint8_t, uint8_t, uint8_t) {
    _drawCalls = 0;
    _vertices = 0;
}

void NullRenderer::DrawGeometry(TextureId, const Vertex*, int vertexCount, const int*, int) {
    ++_drawCalls;
    _vertices += vertexCount;
}

}  // namespace engine
