#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

// A button that pulses with a glow while its panel is shown.
class BtnAni : public engine::Component {
  public:
    engine::Ref<engine::Image> btnLight;
    engine::Ref<engine::UIPanel> panel;

    engine::Sequence pulse() const { return _sequence; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnPanelShowStart();
    void OnPanelHideStart();

    engine::Sequence _sequence;
};
