#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

// A shadow over the store's list that fades in while the list's scroll position lies in a range.
class ShopUIShadow : public engine::Component {
  public:
    engine::Ref<engine::ScrollRect> scrollRect;
    float speed = 4.0f;
    engine::Vector2 showRange{0.0f, 1.0f};

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Ref<engine::CanvasGroup> cg;
};
