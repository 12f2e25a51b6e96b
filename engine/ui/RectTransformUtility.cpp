/*
 * Converts between screen points and points on a rect's plane. The containment test goes from
 * screen to world to local and then checks rect(), each step building on the one before. A failed
 * step returns false and leaves the caller's output unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 s,
                                                              const Camera* cam, Vector3& world) {
    if (!rect) return false;
    Vector3 origin = cam ? cam->ScreenToWorldPoint(Vector3(s.x, s.y, 0)) : Vector3(s.x, s.y, 0);
    Vector3 dir = Vector3::forward();
    // Intersect the view ray with the rect's plane.
    Vector3 normal = rect->rotation() * Vector3::forward();
    Vector3 onPlane = rect->position();
    float denom = Vector3::Dot(normal, dir);
    // The plane is edge-on to the ray, so there is no single crossing and the division below would
    // blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    // Solves for the t at which origin + dir * t lies in the plane. For an unrotated rect denom is
    // 1 and t is the plain distance along dir; a negative t is accepted too.
    float t = Vector3::Dot(onPlane - origin, normal) / denom;
    world = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 s,
                                                              const Camera* cam, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, s, cam, world)) return false;
    Vector3 l = rect->InverseTransformPoint(world);
    local = Vector2(l.x, l.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 s,
                                                        const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, s, cam, local)) return false;
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& w) {
    if (!cam) return Vector2(w.x, w.y);
    Vector3 s = cam->WorldToScreenPoint(w);
    return Vector2(s.x, s.y);
}

}  // namespace engine
