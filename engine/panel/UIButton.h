#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Button.h"

namespace engine {

// The panel kit's button: a Button that dips while pressed and springs back on release.
class UIButton : public Button {
  public:
    float pressedScale = 0.9f;
    float pressTime = 0.08f;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

  private:
    void ScaleTo(float factor);

    bool _restKnown = false;
    Vector3 _restScale{1.0f, 1.0f, 1.0f};

  protected:
    const std::type_info* quietClass() const override { return &typeid(UIButton); }
};

}  // namespace engine
