/*
 * Holds a canvas's render settings, passing changes on to Redraw, and sizes and places a root
 * canvas to fill the screen. Nested canvases take their scale factor from the topmost canvas,
 * found by walking up the parents, and FitToScreen leaves them alone.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Redraw.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas::Canvas() : RenderNode(Kind::Canvas) {}

void Canvas::SetRenderMode(RenderMode mode) {
    Redraw::Set(_mode, mode);
}

void Canvas::SetWorldCamera(Camera* camera) {
    if (camera == _camera.get()) return;
    _camera = camera;
    Redraw::Request();
}

void Canvas::SetSortingLayerName(std::string name) {
    if (name == _layerName) return;
    _layerName = std::move(name);
    // Marks the cached value stale, so sortingLayerValue looks the new name up on its next call.
    _layerValue = -1;
    Redraw::Request();
}

void Canvas::SetSortingOrder(int order) {
    Redraw::Set(_order, order);
}

void Canvas::SetOverrideSorting(bool on) {
    Redraw::Set(_override, on);
}

int Canvas::sortingLayerValue() const {
    if (_layerValue < 0) _layerValue = SortingLayer::GetLayerValueFromName(_layerName);
    return _layerValue;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (t->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // Each canvas found higher up replaces the last, so the topmost wins; with none above, this
    // canvas is its own root.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (Canvas* c = t->GetComponent<Canvas>()) root = c;
    }
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return transform()->asRect();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root->_mode == RenderMode::WorldSpace) return 1.0f;
    return static_cast<float>(Screen::height()) / kReferenceHeight;
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas() || _mode == RenderMode::WorldSpace) return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A zero height would make s zero and the division by it below meaningless.
    if (w <= 0 || h <= 0) return;
    // On a screen twice kReferenceHeight tall, s is 2: the canvas is half as many units wide as
    // the screen has pixels, and the scale of 2 makes up for it.
    float s = h / kReferenceHeight;
    Vector2 size(w / s, kReferenceHeight);
    // With both anchors at the same point, the size delta is the whole size, whatever the parent
    // measures.
    if (!(rt->sizeDelta() == size) || !(rt->anchorMin() == Vector2::zero()) ||
        !(rt->anchorMax() == Vector2::zero())) {
        rt->SetAnchors(Vector2::zero(), Vector2::zero());
        rt->SetSizeDelta(size);
    }
    Camera* cam = _camera.get();
    // The screen centre in pixels, which also serves camera mode while no camera is set.
    Vector3 pos(w * 0.5f, h * 0.5f, 0);
    float scale = s;
    if (_mode == RenderMode::ScreenSpaceCamera && cam) {
        // Placed in front of the camera so that one canvas unit covers the same pixels.
        Vector3 c = cam->transform()->position();
        pos = Vector3(c.x, c.y, c.z + planeDistance);
        scale = s * cam->unitsPerPixel();
    }
    if (!(rt->localScale() == Vector3(scale, scale, 1))) rt->SetLocalScale(Vector3(scale, scale, 1));
    if (!(rt->localRotation() == Quaternion::identity())) rt->SetLocalRotation(Quaternion::identity());
    if (!(rt->position() == pos)) rt->SetPosition(pos);
}

}  // namespace engine
