#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

// A sprite in a UI rect: simple, nine-sliced by the sprite's border, or filled.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    // Radial fills of 90 and 180 degrees are drawn as the 360 one about the centre.
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const Sprite* sprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite);
    void SetSprite(const std::string& name);
    Drawn<Type> type = Type::Simple;
    Drawn<FillMethod> fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    Drawn<int> fillOrigin = 0;
    Drawn<bool> fillClockwise = true;
    Drawn<bool> preserveAspect = false;
    float fillAmount() const { return _fill; }
    void SetFillAmount(float f);

    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();
    Vector2 preferredSize() override;
    void Draw(DrawContext& ctx) override;

  private:
    Rect DrawRect() const;
    const Sprite* _sprite = nullptr;
    float _fill = 1.0f;

  protected:
    const std::type_info* quietClass() const override { return &typeid(Image); }
};

}  // namespace engine
