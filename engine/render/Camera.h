#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An orthographic camera looking down +z (its own rotation is not applied: the game never turns
// it). Screen points are pixels from the bottom-left.
class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    // The first enabled camera on an active object (the one made first wins).
    static Camera* main();
    // Some camera, in use or not, is on `t`'s object or under it.
    static bool AnyUnder(const Transform& t);

    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);
    bool orthographic() const { return true; }
    float aspect() const;
    Color backgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& c);
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z of the screen point is the distance in front of the camera, kept in the result.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // World units covered by one screen pixel.
    float unitsPerPixel() const;

  private:
    float _orthographicSize = 5.4f;
    Color _background{0.10f, 0.16f, 0.22f, 1.0f};
};

}  // namespace engine
