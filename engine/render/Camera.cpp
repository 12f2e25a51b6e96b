/*
 * Keeps a list of the live cameras and converts between world, screen and viewport points for a
 * view centred on the camera's position. The orthographic size is half the view's height in world
 * units, and all conversions go through unitsPerPixel(), so both axes share one scale.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Redraw.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& All() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

Camera::Camera() {
    All().push_back(this);
    Redraw::Request();
}

Camera::~Camera() {
    std::erase(All(), this);
    Redraw::Request();
}

void Camera::SetOrthographicSize(float size) {
    // The floor keeps the scale in WorldToScreenPoint() finite; zero, negative and NaN sizes all
    // end up at it.
    Redraw::Set(_orthographicSize, size > 0.0001f ? size : 0.0001f);
}

void Camera::SetBackgroundColor(const Color& c) {
    Redraw::Set(_background, c);
}

Camera* Camera::main() {
    for (Camera* c : All())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

bool Camera::AnyUnder(const Transform& t) {
    for (Camera* c : All())
        if (c->transform()->IsChildOf(&t)) return true;
    return false;
}

int Camera::pixelWidth() const {
    // At least 1, so the divisions by width and height hold for an empty screen.
    return std::max(1, Screen::width());
}
int Camera::pixelHeight() const {
    return std::max(1, Screen::height());
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
float Camera::unitsPerPixel() const {
    // Size 5.4 on a screen 1080 high gives 10.8 / 1080 = 0.01.
    return 2.0f * _orthographicSize / static_cast<float>(pixelHeight());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& w) const {
    Vector3 c = transform()->position();
    float k = 1.0f / unitsPerPixel();
    // At that scale and a width of 1920, a point one unit right of the camera lands at x = 100 +
    // 960 = 1060.
    return Vector3((w.x - c.x) * k + pixelWidth() * 0.5f, (w.y - c.y) * k + pixelHeight() * 0.5f, w.z - c.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    Vector3 c = transform()->position();
    float u = unitsPerPixel();
    return Vector3((s.x - pixelWidth() * 0.5f) * u + c.x, (s.y - pixelHeight() * 0.5f) * u + c.y, c.z + s.z);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& w) const {
    Vector3 s = WorldToScreenPoint(w);
    return Vector3(s.x / pixelWidth(), s.y / pixelHeight(), s.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    return ScreenToWorldPoint(Vector3(v.x * pixelWidth(), v.y * pixelHeight(), v.z));
}

}  // namespace engine
