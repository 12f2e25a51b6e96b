/*
 * Stores local position, rotation and scale as the source of truth and caches the world values
 * behind a dirty flag. Setters change a local value and invalidate the subtree, and world getters
 * call Recompute, which refreshes the parents first. World setters convert into the parent's space
 * and then use the local setters. A transform without a parent sits in the World's root list
 * instead of a child list, so reparenting and reordering edit one or the other.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Exactly equal: setting the value a transform already has changes nothing, not even the picture.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    // Compared by component, so q and -q count as different although they are the same turn.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::MarkDirty() {
    Redraw::Request();
    Invalidate();
}

void Transform::Moved() {
    // A looping wiggle in a hidden panel would otherwise draw frames that show nothing new.
    if (s_unseen && s_unseen(*this)) {
        Invalidate();
        return;
    }
    MarkDirty();
}

void Transform::Invalidate() {
    // A dirty transform's descendants are already dirty.
    if (_dirty) return;
    _dirty = true;
    for (Transform* c : _children)
        c->Invalidate();
}

void Transform::Recompute() const {
    if (!_dirty) return;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        // The parent is cleaned first because a clean transform must never sit under a dirty one:
        // Invalidate stops at a dirty transform and would miss it.
        _parent->Recompute();
        _world = Matrix4x4::MultiplyAffine(_parent->_world, local);
        _worldRotation = _parent->_worldRotation * _localRotation;
        // Multiplied per axis: a parent scale of 2 and a local scale of 3 give 6.
        _lossyScale = Vector3::Scale(_parent->_lossyScale, _localScale);
    } else {
        _world = local;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _dirty = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    if (Same(p, _localPosition)) return;
    _localPosition = p;
    Moved();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalised before the comparison, so a rescaled copy of the current rotation is no change.
    Quaternion n = q.normalized();
    if (Same(n, _localRotation)) return;
    _localRotation = n;
    Moved();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (Same(s, _localScale)) return;
    _localScale = s;
    Moved();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    Quaternion n = q.normalized();
    if (Same(p, _localPosition) && Same(n, _localRotation)) return;
    _localPosition = p;
    _localRotation = n;
    Moved();
}

Vector3 Transform::position() const {
    Recompute();
    return _world.GetColumn3(3);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Recompute();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    Recompute();
    return _lossyScale;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    Recompute();
    return _world;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        // A transform counts as its own ancestor, which lets SetParent refuse both itself and its
        // descendants with one test.
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Can't set '" + name() + "' under '" + parent->name() +
                   "': it would be its own ancestor.");
        return;
    }
    Vector3 wp, ws;
    Quaternion wr;
    if (worldPositionStays) {
        // Read before relinking, because these getters compute through the current parent.
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    World& world = World::Get();
    Transform* old = _parent;
    if (old) {
        auto& sib = old->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        world.RemoveRoot(this);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        // The whole subtree takes over the new parent's scene. Moving to the root leaves the scene
        // handle as it was.
        world.SetSceneOfTree(gameObject(), parent->gameObject()->sceneHandle());
    } else {
        world.AddRoot(this);
    }
    if (worldPositionStays) {
        if (parent) {
            Vector3 ps = parent->lossyScale();
            // World scale 6 under a parent scale of 2 gives a local 3. An axis the parent has
            // flattened to 0 gives 0 instead of a division by zero.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            _localPosition = parent->InverseTransformPoint(wp);
            _localRotation = (Quaternion::Inverse(parent->rotation()) * wr).normalized();
            _localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        } else {
            _localPosition = wp;
            _localRotation = wr;
            _localScale = ws;
        }
    }
    _dirty = false;  // force the walk below
    MarkDirty();
    OnParentChanged();
    if (old) old->OnChildrenChanged();
    if (parent) parent->OnChildrenChanged();
    // Comes last because it can run OnEnable or OnDisable, and those must see the finished links
    // and values.
    world.RefreshActive(gameObject());
}

int Transform::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : World::Get().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Roots are ordered among all roots (their draw order), children within their parent.
    auto& list = _parent ? _parent->_children : World::Get().mutableRoots();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    int from = static_cast<int>(it - list.begin());
    list.erase(it);
    // The index counts positions after the removal: moving A to 2 in A B C D gives B C A D. Values
    // out of range go to the nearest end.
    int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, this);
    // Sibling order is drawing order.
    if (clamped != from) Redraw::Request();
    if (_parent) _parent->OnChildrenChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // "a/b" looks for "a" here, then for "b" under it. A trailing slash leaves an empty rest
        // and is ignored.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : t->_children) {
            // The first child in sibling order wins among equal names, and the search doesn't come
            // back to try the others.
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    // An empty path never left this transform and gives null.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

}  // namespace engine
