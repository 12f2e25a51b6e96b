#pragma once

#include "engine/core/Transform.h"

namespace engine {

// A UI transform placed by anchors in its parent's rect. The anchored position is kept in step
// with the local position: moving the Transform moves the anchored position, and a parent that
// changes size moves its children by their anchors.
class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);

    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 p);
    Vector3 anchoredPosition3D();
    void SetAnchoredPosition3D(const Vector3& p);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 s);
    // Offsets of the rect's corners from its anchors.
    Vector2 offsetMin();
    Vector2 offsetMax();
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretch to fill the parent (anchors 0..1, no offsets).
    void Stretch();

    // In local space, relative to the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    RectTransform* parentRect() const;

    // Re-derives the local position from the anchors (after a parent resize or a Transform move).
    void Sync();

  protected:
    void OnParentChanged() override;

  private:
    Vector2 AnchorReference() const;
    // A rect's size depends on every rect above it. Each keeps the last one it worked out, valid
    // until any anchor, pivot, size or parent of a rect transform changes anywhere.
    static void LayoutChanged() { ++s_layoutEpoch; }
    static inline std::uint64_t s_layoutEpoch = 1;
    mutable std::uint64_t _rectEpoch = 0;
    mutable Rect _rect;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition;
    Vector2 _ref;
    Vector2 _written;
    bool _synced = false;

  protected:
    const std::type_info* quietClass() const override { return &typeid(RectTransform); }
};

}  // namespace engine
