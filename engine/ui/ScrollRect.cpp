/*
 * Scrolls a content rect inside a viewport by changing its anchored position. Drag, wheel and
 * LateUpdate each work out a target, with Offset() giving the correction back into range, and
 * write it through SetContentPosition(). Outside a drag LateUpdate springs back or coasts; during
 * one it measures the velocity that the content coasts with on release. It also compares the
 * position with the one from the last frame to raise onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* ScrollRect::viewport() const {
    // A ref that was set is returned even if it resolves to null, and Bounds() then fails instead
    // of using the own rect.
    if (_viewport.id() != 0) return _viewport.get();
    return transform()->asRect();
}

bool ScrollRect::Bounds(Rect& cb, Rect& vb) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    vb = v->rect();
    Vector3 corners[4];
    // Boxing the transformed corners makes the content's scale and rotation count.
    c->GetWorldCorners(corners);
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (auto& w : corners) {
        Vector3 l = v->InverseTransformPoint(w);
        lo = Vector2::Min(lo, Vector2(l.x, l.y));
        hi = Vector2::Max(hi, Vector2(l.x, l.y));
    }
    cb = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

// The correction to add after moving the content by delta. With a view from 0 to 100, content from
// 0 to 300 and delta 20, a gap of 20 would open on the left, so the result is -20.
Vector2 ScrollRect::Offset(Vector2 delta) {
    Rect cb, vb;
    Vector2 off;
    if (!Bounds(cb, vb) || movementType == MovementType::Unrestricted) return off;
    Vector2 min = cb.min() + delta, max = cb.max() + delta;
    for (int i = 0; i < 2; ++i) {
        bool on = i == 0 ? horizontal : vertical;
        if (!on) continue;
        float size = max[i] - min[i], view = vb.max()[i] - vb.min()[i];
        if (size < view) {
            // Smaller than the view: it rests at the view's top / left.
            if (i == 0)
                off[i] = vb.min()[i] - min[i];
            else
                off[i] = vb.max()[i] - max[i];
        } else if (min[i] > vb.min()[i]) {
            off[i] = vb.min()[i] - min[i];
        } else if (max[i] < vb.max()[i]) {
            off[i] = vb.max()[i] - max[i];
        }
    }
    return off;
}

Vector2 ScrollRect::normalizedPosition() {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return Vector2::zero();
    Vector2 out;
    for (int i = 0; i < 2; ++i) {
        float range = cb.size()[i] - vb.size()[i];
        // Content 300 wide that starts 50 left of a 100 wide view has range 200 and gives 0.25.
        // Equal sizes give 0 instead of dividing by nothing.
        out[i] = std::fabs(range) < 0.001f ? 0.0f : (vb.min()[i] - cb.min()[i]) / range;
    }
    return out;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) c->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    Rect cb, vb;
    RectTransform* c = content();
    if (!Bounds(cb, vb) || !c) return;
    Vector2 ap = c->anchoredPosition();
    for (int i = 0; i < 2; ++i) {
        float range = cb.size()[i] - vb.size()[i];
        float wantMin = vb.min()[i] - n[i] * range;
        ap[i] += wantMin - cb.min()[i];
    }
    c->SetAnchoredPosition(ap);
    // Leftover speed would carry the content off the position just set.
    _velocity = Vector2::zero();
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    Vector2 n = normalizedPosition();
    n.x = v;
    SetNormalizedPosition(n);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    Vector2 n = normalizedPosition();
    n.y = v;
    SetNormalizedPosition(n);
}

bool ScrollRect::LocalPoint(Vector2 screen, Vector2& local) {
    Canvas* canvas = GetComponentInParent<Canvas>();
    Camera* cam = nullptr;
    if (canvas && canvas->rootCanvas()->renderMode() != RenderMode::ScreenSpaceOverlay)
        cam = canvas->rootCanvas()->worldCamera();
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), screen, cam, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // From where the press began, so the content stays under the pointer past the drag threshold.
    if (!content() || !LocalPoint(e.pressPosition, _pointerStart)) return;
    _dragging = true;
    _velocity = Vector2::zero();
    _contentStart = content()->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Vector2 local;
    if (!_dragging || !LocalPoint(e.position, local)) return;
    // Measured from the start of the drag, not from the last event, so damping does not build up.
    Vector2 p = _contentStart + (local - _pointerStart);
    Vector2 off = Offset(p - content()->anchoredPosition());
    if (movementType == MovementType::Clamped) {
        p += off;
    } else if (movementType == MovementType::Elastic) {
        // Past the edge the content follows the pointer less and less.
        RectTransform* v = viewport();
        for (int i = 0; i < 2; ++i) {
            float view = v ? v->rect().size()[i] : 1.0f;
            if (off[i] != 0 && view > 0) {
                float over = -off[i];
                // p + off is the edge, and damped replaces the overshoot beyond it. In a 100 wide
                // view, 100 over becomes about 35; the result nears the view's size but does not
                // reach it.
                float damped =
                    (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
                p[i] += off[i] + damped;
            }
        }
    }
    SetContentPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content();
    if (!c) return;
    // With both axes on, the wheel moves the vertical one.
    Vector2 delta = vertical ? Vector2(0, -e.scrollDelta) : Vector2(e.scrollDelta, 0);
    Vector2 p = c->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) p += Offset(p - c->anchoredPosition());
    SetContentPosition(p);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 pos = c->anchoredPosition();
    if (!_dragging && dt > 0) {
        Vector2 off = Offset(Vector2::zero());
        Vector2 p = pos;
        for (int i = 0; i < 2; ++i) {
            if (movementType == MovementType::Elastic && off[i] != 0) {
                // Springs back within about `elasticity` seconds.
                float k = 1 - std::exp(-dt / std::max(0.01f, elasticity) * 2.5f);
                // k stays below 1, so the content nears the edge without crossing it. After 0.1
                // seconds at elasticity 0.1, 1 - e^-2.5 or about 92% of the gap is closed.
                p[i] += off[i] * k;
                _velocity[i] = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, 1000 falls to 135.
                _velocity[i] *= std::pow(decelerationRate, dt);
                if (std::fabs(_velocity[i]) < 1) _velocity[i] = 0;
                p[i] += _velocity[i] * dt;
            } else {
                _velocity[i] = 0;
            }
        }
        if (movementType == MovementType::Clamped) p += Offset(p - pos);
        if (!(p == pos)) SetContentPosition(p);
    }
    pos = c->anchoredPosition();
    if (_dragging && dt > 0 && _hasPrev) {
        Vector2 now = (pos - _prevPosition) / dt;
        // At dt 0.02 a fifth of the new speed is blended in, so one uneven frame does not decide
        // the release speed.
        _velocity = Vector2::Lerp(_velocity, now, std::min(1.0f, dt * 10));
    }
    // pos was read before the handlers run, so a move made by a handler is noticed on the next
    // frame.
    if (_hasPrev && !(pos == _prevPosition)) onValueChanged.Invoke(normalizedPosition());
    _prevPosition = pos;
    _hasPrev = true;
}

}  // namespace engine
