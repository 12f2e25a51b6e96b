#pragma once

#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// Darkens its rect except in the holes, and lets the pointer through only there (a tutorial
// spotlight). Holes are in the mask's local units.
class SpotlightMask : public Graphic {
  public:
    struct Hole {
        bool circle = false;
        Rect rect;  // a circle's bounding square
    };

    SpotlightMask() { SetColor(Color(0, 0, 0, 0.72f)); }

    void ClearHoles();
    void AddRectHole(const Rect& local);
    void AddCircleHole(Vector2 centre, float radius);
    // A hole over the target's rect on screen, widened by padding (local units).
    void AddHoleAround(const class RectTransform* target, float padding, bool circle);
    const std::vector<Hole>& holes() const { return _holes; }
    bool InHole(Vector2 local) const;

    void Draw(DrawContext& ctx) override;
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

  private:
    std::vector<Hole> _holes;

  protected:
    const std::type_info* quietClass() const override { return &typeid(SpotlightMask); }
};

}  // namespace engine
