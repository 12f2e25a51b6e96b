#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

// One tab of the store window: a selected tab sits above its neighbours and is not dimmed.
class ShopTab : public engine::Component {
  public:
    engine::Ref<engine::Canvas> TabCanvas;
    engine::Ref<engine::Image> DarkMask;
    int TargetSortingOrder = 0;

    void SetSelected();
    void SetUnSelected();

  protected:
    void Start() override;
};
