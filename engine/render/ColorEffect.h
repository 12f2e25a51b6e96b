#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderNode.h"

namespace engine {

// Stand-in for shader effects on the image or sprite of the same object, done with the vertex tint:
// brightness scales the tint, saturation pulls it towards its grey, contrast spreads it about mid
// grey, and dissolve fades the alpha (no noise pattern).
class ColorEffect : public RenderNode {
  public:
    ColorEffect();
    ~ColorEffect() override;

    Drawn<float> brightness = 0.0f;  // -1..1
    Drawn<float> saturation = 1.0f;  // 0: grey
    Drawn<float> contrast = 1.0f;
    Drawn<float> dissolve = 0.0f;  // 0..1, 1: gone

    Color Apply(Color c) const;
    // Any effect exists at all (lets drawing skip the lookup).
    static bool any() { return s_count > 0; }
    // The effect on this object, or null (read from its render nodes, so no cast per component).
    static ColorEffect* On(const GameObject* go);

    // A camera image effect: this effect also tints every world sprite (UI canvases stay as they are).
    void SetWholePicture(bool on);
    // The whole-picture effect, or null.
    static const ColorEffect* wholePicture() { return s_wholePicture; }

  protected:
    const std::type_info* quietClass() const override { return &typeid(ColorEffect); }

  private:
    static inline int s_count = 0;
    static inline const ColorEffect* s_wholePicture = nullptr;
};

}  // namespace engine
