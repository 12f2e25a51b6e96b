#pragma once

#include <string_view>
#include <vector>

#define ENGINE_CORE_DEFER_GAMEOBJECT
#include "engine/core/Component.h"
#undef ENGINE_CORE_DEFER_GAMEOBJECT
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Position, rotation (a quaternion) and scale of a GameObject, local to its parent, with the world
// values cached and recomputed only when something above them changed.
class Transform : public Component {
  public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);
    // Degrees in [0, 360).
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    // Sets all three local values with one invalidation.
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }
    // World scale as the product of the local scales (exact while no rotated parent skews it).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    // Moves along its own axes.
    void Translate(const Vector3& delta) { SetPosition(position() + TransformDirection(delta)); }
    // Turns by Euler degrees about its own axes.
    void Rotate(const Vector3& eulerDeg) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDeg)); }

    Transform* parent() const { return _parent; }
    // This transform as a rect transform, or null (in place of a cast on hot paths).
    RectTransform* asRect() const { return _asRect; }
    // Moves under `parent` (null: to the root of the scene). With worldPositionStays the world
    // position, rotation and scale are kept, else the local ones.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    // Asked before a change of a transform's own position, rotation or scale is counted as a
    // change of the picture: true when nothing under it can show now, so the change needs no
    // frame (what shows it again counts itself). Set by the drawing side; unset, every change
    // counts.
    static void SetUnseenTest(bool (*unseen)(const Transform&)) { s_unseen = unseen; }

  protected:
    // Hooks for derived transforms (layout): its own parent changed, or its list of children did.
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}
    const std::type_info* quietClass() const override { return &typeid(Transform); }
    void MarkDirty();

  private:
    friend class GameObject;
    friend class World;
    friend class RectTransform;
    void Recompute() const;
    // MarkDirty for a change of the local position, rotation or scale.
    void Moved();
    void Invalidate();
    static inline bool (*s_unseen)(const Transform&) = nullptr;

    RectTransform* _asRect = nullptr;

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    mutable Matrix4x4 _world;
    mutable Quaternion _worldRotation;
    mutable Vector3 _lossyScale{1.0f, 1.0f, 1.0f};
    mutable bool _dirty = true;  // when set, every descendant is dirty too
};

}  // namespace engine

#include "engine/core/GameObject.h"
