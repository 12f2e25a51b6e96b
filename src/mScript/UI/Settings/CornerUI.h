#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Image.h"

// A panel that folds out of a corner; its arrow turns round with it.
class CornerUI : public engine::Component {
  public:
    engine::Ref<engine::Image> ArrowImage;
    engine::Ref<engine::UIPanel> PanelUI;
    bool settingsOpen = false;

    void OnArrowClick();
};
