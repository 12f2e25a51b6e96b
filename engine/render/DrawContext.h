#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Component;

// What a renderer or graphic needs to add itself to the frame: the list, how world points reach
// the screen, and the state inherited from above (group alpha, clipping, raycast blocking).
class DrawContext {
  public:
    struct Projection {
        bool viaCamera = false;
        Vector3 camera;
        float pixelsPerUnit = 1;
        float halfWidth = 0, halfHeight = 0;
        Vector2 ToScreen(const Vector3& w) const {
            if (!viaCamera) return {w.x, w.y};
            return {(w.x - camera.x) * pixelsPerUnit + halfWidth,
                    (w.y - camera.y) * pixelsPerUnit + halfHeight};
        }
    };

    explicit DrawContext(DrawList& list) : _list(&list) {}

    DrawList& list() const { return *_list; }
    Projection projection;
    float alpha = 1.0f;
    std::optional<Rect> clip;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool hitOnly = false;  // building hit shapes only: skip geometry
    // Screen pixels per local unit of the element being drawn (text is rasterised at that scale).
    float pixelScale = 1.0f;

    Vector2 ToScreen(const Matrix4x4& m, Vector2 local) const {
        return projection.ToScreen(m.MultiplyPoint3x4(Vector3(local.x, local.y, 0)));
    }

    // A convex polygon in the element's local space.
    void Fan(TextureId texture, const Matrix4x4& m, const Vector2* local, const Vector2* uv, int count,
             Color color) const {
        if (hitOnly) return;
        Vector2 pts[16];
        if (count > 16) count = 16;
        for (int i = 0; i < count; ++i)
            pts[i] = ToScreen(m, local[i]);
        color.a *= alpha;
        _list->SetClip(clip);
        _list->AddFan(texture, pts, uv, count, color);
    }
    // A local rect with texture rect uv (x,y = u0,v0 top-left, width/height = extent).
    void RectQuad(TextureId texture, const Matrix4x4& m, const Rect& r, const Rect& uv, Color color) const {
        Vector2 local[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
        Vector2 uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
        Fan(texture, m, local, uvs, 4, color);
    }
    // Centred single-line text in a local rect, shrunk to fit its width.
    void Label(const Matrix4x4& m, const Rect& r, const std::string& text, float size, Color color,
               bool bold = false) const;
    // Screen pixels per local unit along the larger axis of m.
    float ScaleOf(const Matrix4x4& m) const;
    // A grey stand-in with the missing sprite's name on it.
    void Placeholder(const Matrix4x4& m, const Rect& r, const std::string& name, Color color) const;

    void Hit(Component* target, GameObject* object, const Matrix4x4& m, const Rect& r, bool world) const {
        if (!blocksRaycasts) return;
        HitShape h;
        h.target = target;
        h.object = object;
        h.corners[0] = ToScreen(m, {r.xMin(), r.yMin()});
        h.corners[1] = ToScreen(m, {r.xMin(), r.yMax()});
        h.corners[2] = ToScreen(m, {r.xMax(), r.yMax()});
        h.corners[3] = ToScreen(m, {r.xMax(), r.yMin()});
        h.clip = clip;
        h.isWorld = world;
        _list->AddHit(h);
    }

  private:
    DrawList* _list;
};

}  // namespace engine
