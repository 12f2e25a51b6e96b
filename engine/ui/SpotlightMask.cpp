/*
 * Draws a cover over its rect with rectangular and round holes left open, and reports points
 * inside a hole as not valid for a hit. Holes are kept in the mask's local space, a circle as its
 * bounding square, and both drawing and hit tests read that one list. Changes to the list must
 * request a redraw, as the methods here do.
 */
#include "engine/ui/SpotlightMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void SpotlightMask::ClearHoles() {
    if (_holes.empty()) return;
    _holes.clear();
    Redraw::Request();
}

void SpotlightMask::AddRectHole(const Rect& local) {
    _holes.push_back({false, local});
    Redraw::Request();
}

void SpotlightMask::AddCircleHole(Vector2 centre, float radius) {
    // The square's width gives the radius back in InHole() and Draw().
    _holes.push_back({true, Rect(centre.x - radius, centre.y - radius, radius * 2, radius * 2)});
    Redraw::Request();
}

// Uses the target's place at the time of the call; the hole does not follow it later. A target
// measuring 80 by 40 here with padding 10 gives a 100 by 60 box, or a circle of radius 50, which
// leaves the corners of that box covered.
void SpotlightMask::AddHoleAround(const RectTransform* target, float padding, bool circle) {
    RectTransform* self = rectTransform();
    if (!target || !self) return;
    Vector3 corners[4];
    target->GetWorldCorners(corners);
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (const Vector3& w : corners) {
        Vector3 l = self->InverseTransformPoint(w);
        lo = Vector2::Min(lo, Vector2(l.x, l.y));
        hi = Vector2::Max(hi, Vector2(l.x, l.y));
    }
    Rect r = Rect::MinMaxRect(lo.x - padding, lo.y - padding, hi.x + padding, hi.y + padding);
    if (circle) {
        AddCircleHole(r.center(), std::max(r.width, r.height) * 0.5f);
    } else {
        AddRectHole(r);
    }
}

bool SpotlightMask::InHole(Vector2 p) const {
    for (const Hole& h : _holes) {
        if (h.circle) {
            float radius = h.rect.width * 0.5f;
            if ((p - h.rect.center()).sqrMagnitude() <= radius * radius) return true;
        } else if (h.rect.Contains(p)) {
            return true;
        }
    }
    return false;
}

bool SpotlightMask::IsRaycastLocationValid(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return true;
    Camera* cam = nullptr;
    if (Canvas* c = canvas(); c && c->rootCanvas()->renderMode() != RenderMode::ScreenSpaceOverlay)
        cam = c->rootCanvas()->worldCamera();
    Vector2 local;
    // With no point on the plane there is no hole to look up, so the location counts as valid.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, cam, local)) return true;
    return !InHole(local);
}

void SpotlightMask::Draw(DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect area = rt->rect();
    const Matrix4x4& m = rt->localToWorldMatrix();
    Color c = drawColor();
    // Cells between every hole edge; a cell inside a hole's box stays open.
    std::vector<float> xs{area.xMin(), area.xMax()}, ys{area.yMin(), area.yMax()};
    // Clamping keeps the cells inside the area. A hole wholly off one side collapses onto that
    // edge, and unique() then drops the repeated value.
    for (const Hole& h : _holes) {
        xs.push_back(std::clamp(h.rect.xMin(), area.xMin(), area.xMax()));
        xs.push_back(std::clamp(h.rect.xMax(), area.xMin(), area.xMax()));
        ys.push_back(std::clamp(h.rect.yMin(), area.yMin(), area.yMax()));
        ys.push_back(std::clamp(h.rect.yMax(), area.yMin(), area.yMax()));
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            // No hole edge runs through a cell, so its middle speaks for all of it. An area from 0
            // to 100 with a hole from 20 to 50 on both axes gives nine cells, one of them open.
            Vector2 mid((xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2);
            bool open = false;
            for (const Hole& h : _holes)
                open = open || h.rect.Contains(mid);
            if (!open)
                ctx.RectQuad(0, m, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]), Rect(0, 0, 1, 1), c);
        }
    }
    // Round holes: fill the corners of their box outside the circle, one fan per corner.
    constexpr int kArc = 10;
    for (const Hole& h : _holes) {
        if (!h.circle) continue;
        Vector2 centre = h.rect.center();
        float radius = h.rect.width * 0.5f;
        for (int q = 0; q < 4; ++q) {
            float a0 = q * Mathf::PI / 2;
            // The corner lies in the same quadrant as the arc: q 1 sweeps 90 to 180 degrees and
            // takes (-radius, +radius).
            Vector2 corner = centre + Vector2(q == 0 || q == 3 ? radius : -radius, q < 2 ? radius : -radius);
            // The corner plus 11 arc points, since ten segments have eleven ends.
            Vector2 pts[kArc + 2];
            pts[0] = corner;
            for (int k = 0; k <= kArc; ++k) {
                float a = a0 + (Mathf::PI / 2) * k / kArc;
                pts[k + 1] = centre + Vector2(std::cos(a), std::sin(a)) * radius;
            }
            ctx.Fan(0, m, pts, nullptr, kArc + 2, c);
        }
    }
}

}  // namespace engine
