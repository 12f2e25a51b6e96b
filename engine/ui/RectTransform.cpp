/*
 * Keeps a transform's local position and its anchored position in agreement, and works out rects
 * from the parent's size, the anchors and the size delta. Setters sync before a change, to take in
 * a direct Transform move under the old anchors, and again after it, to write the new local
 * position. Rects are cached against one shared epoch, so code that writes anchors, pivot or size
 * must also call LayoutChanged().
 */
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
}  // namespace

RectTransform::RectTransform() {
    _asRect = this;
}

RectTransform::~RectTransform() {
    // Rects worked out from this one's size must not stay cached after it is gone.
    LayoutChanged();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = parent();
    return p ? p->asRect() : nullptr;
}

// The point in parent space that the anchored position is measured from. With a parent rect from
// -100 to 100, anchors 0.25 and 0.75 and pivot 0, `at` is 0.25 and the reference is -50.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return Vector2::zero();
    Rect pr = p->rect();
    Vector2 at =
        Vector2::LerpUnclamped(_anchorMin, _anchorMax, 0) + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return pr.position() + Vector2::Scale(pr.size(), at);
}

void RectTransform::Sync() {
    Vector3 local = localPosition();
    Vector2 xy(local.x, local.y);
    // First run, or first after a parent change: adopt the current position and move nothing.
    if (!_synced) {
        _ref = AnchorReference();
        _anchoredPosition = xy - _ref;
        _written = xy;
        _synced = true;
        return;
    }
    // Someone moved the Transform itself: that is a new anchored position.
    if (!(xy.x == _written.x && xy.y == _written.y)) _anchoredPosition = xy - _ref;
    // The move above was measured against the old `_ref`, so a parent resize is not mistaken for
    // part of it. Anchored 10 at reference 0, moved to 15, with the reference now 20, ends at 35.
    Vector2 ref = AnchorReference();
    Vector2 want = ref + _anchoredPosition;
    _ref = ref;
    if (!(want.x == xy.x && want.y == xy.y)) SetLocalPosition(Vector3(want.x, want.y, local.z));
    _written = want;
}

void RectTransform::OnParentChanged() {
    // Keep where the Transform put it; re-derive the anchored position in the new parent.
    _synced = false;
    LayoutChanged();
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Sync();
    _anchoredPosition = p;
    Sync();
}

Vector3 RectTransform::anchoredPosition3D() {
    Vector2 p = anchoredPosition();
    return Vector3(p.x, p.y, localPosition().z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& p) {
    SetAnchoredPosition(Vector2(p.x, p.y));
    Vector3 local = localPosition();
    if (local.z != p.z) SetLocalPosition(Vector3(local.x, local.y, p.z));
}

// Anchors, pivot and size shape the rect (and the children's) even where the position stays.
void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, _anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(_anchorMin, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    bool changed = !Same(min, _anchorMin) || !Same(max, _anchorMax);
    _anchorMin = min;
    _anchorMax = max;
    if (changed) LayoutChanged();
    Sync();
    if (changed) MarkDirty();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    bool changed = !Same(v, _pivot);
    _pivot = v;
    if (changed) LayoutChanged();
    Sync();
    if (changed) MarkDirty();
}

void RectTransform::SetSizeDelta(Vector2 s) {
    Sync();
    bool changed = !Same(s, _sizeDelta);
    _sizeDelta = s;
    if (changed) LayoutChanged();
    Sync();
    if (changed) MarkDirty();
}

Rect RectTransform::rect() const {
    // The epoch starts at 1 and `_rectEpoch` at 0, so the first call computes.
    if (_rectEpoch == s_layoutEpoch) return _rect;
    Vector2 parentSize = Vector2::zero();
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // Parent width 200, anchors 0 to 1 and a size delta of -20 give 180; with pivot 0.5 the rect
    // starts at -90.
    Vector2 size = Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    _rect = Rect(Vector2(-_pivot.x * size.x, -_pivot.y * size.y), size);
    _rectEpoch = s_layoutEpoch;
    return _rect;
}

Vector2 RectTransform::offsetMin() {
    Vector2 ap = anchoredPosition();
    return ap - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() {
    Vector2 ap = anchoredPosition();
    return ap + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    // Size and position change together so that the opposite corner stays put. With size 100,
    // pivot 0.5 and anchored 0, moving the min from -50 to -30 gives size 80 and anchored 10, and
    // the max is still 50.
    _sizeDelta -= offset;
    LayoutChanged();
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, Vector2::one() - _pivot));
    MarkDirty();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    _sizeDelta += offset;
    LayoutChanged();
    SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, _pivot));
    MarkDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 parentSize = Vector2::zero();
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    Vector2 sd = _sizeDelta;
    // Solves the size formula of rect() for the size delta: 150 wide in a 200 wide parent with
    // anchors 0 to 1 needs -50.
    sd[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::Stretch() {
    SetAnchors(Vector2::zero(), Vector2::one());
    _sizeDelta = Vector2::zero();
    LayoutChanged();
    SetAnchoredPosition(Vector2::zero());
    MarkDirty();
}

void RectTransform::GetLocalCorners(Vector3 c[4]) const {
    Rect r = rect();
    c[0] = Vector3(r.xMin(), r.yMin(), 0);
    c[1] = Vector3(r.xMin(), r.yMax(), 0);
    c[2] = Vector3(r.xMax(), r.yMax(), 0);
    c[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    GetLocalCorners(c);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        c[i] = m.MultiplyPoint3x4(c[i]);
}

}  // namespace engine
