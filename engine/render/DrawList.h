#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace engine {

class Component;
class GameObject;

struct DrawCommand {
    TextureId texture = 0;
    int clip = -1;  // index into clips, -1: none
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;
};

// Something a pointer can hit, in screen pixels (origin bottom-left).
struct HitShape {
    Component* target = nullptr;  // the graphic or collider; valid only while the list is fresh
    GameObject* object = nullptr;
    Vector2 corners[4];
    int corners_count = 4;
    std::optional<Rect> clip;
    bool isWorld = false;
};

// One frame's geometry in drawing order, batched by texture and clip, and its hit shapes in the
// same order.
class DrawList {
  public:
    void Clear(int screenWidth, int screenHeight);
    // Screen rect (bottom-left origin) that clips what follows; nullopt: none.
    void SetClip(const std::optional<Rect>& clip);
    // A convex polygon given in screen pixels (y up) with its texture coordinates, drawn as a fan.
    void AddFan(TextureId texture, const Vector2* points, const Vector2* uvs, int count, const Color& color);
    void AddQuad(TextureId texture, const Vector2 points[4], const Vector2 uvs[4], const Color& color) {
        AddFan(texture, points, uvs, 4, color);
    }
    // Triangles with their own vertex colours (screen pixels, y up).
    void AddTriangles(TextureId texture, const Vector2* points, const Vector2* uvs, const Color* colors,
                      int count, const int* indices, int indexCount);
    void AddHit(const HitShape& hit) { _hits.push_back(hit); }

    void Submit(class RenderDevice& device) const;
    // Where this frame's geometry differs from `before`'s: at most kMaxRegions screen rects
    // (window pixels, y down, apart from each other) holding every triangle that moved, changed or
    // appeared, and where it was. Empty when the two draw the same. An upright quad that moved by
    // less than its edges snap to draws the same. False when the lists are too different to
    // compare (draw everything). A turned quad whose corners all moved by less than a pixel draws
    // the same too (the step an upright one moves by): it takes back the corners `before` has, so
    // this list stays the picture the screen shows, less than a pixel from the exact one.
    static constexpr int kMaxRegions = 8;
    bool ChangedRegions(const DrawList& before, std::vector<PixelRect>& regions);

    const std::vector<DrawCommand>& commands() const { return _commands; }
    const std::vector<HitShape>& hits() const { return _hits; }
    const std::vector<Vertex>& vertices() const { return _vertices; }
    int quadCount() const { return _quads; }
    int screenWidth() const { return _w; }
    int screenHeight() const { return _h; }

  private:
    DrawCommand& Batch(TextureId texture, int vertices);

    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<DrawCommand> _commands;
    std::vector<PixelRect> _clips;
    std::vector<HitShape> _hits;
    int _clip = -1;
    int _w = 0, _h = 0;
    int _quads = 0;
};

// A quad upright on screen and in its texture, of one colour (corners bottom-left, top-left,
// top-right, bottom-right, as the list makes them), is drawn by the pixel renderers as a copy with
// its edges snapped to whole pixels: those edges. False for any other quad.
struct SnappedQuad {
    float x0, y0, x1, y1;  // window pixels, whole
};
bool SnapUpright(const Vertex v[4], SnappedQuad& out);

// True when p lies inside the convex polygon (either winding).
bool PointInConvex(const Vector2* corners, int count, Vector2 p);

}  // namespace engine
