#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"

// Shows a panel, animated, each time its object is enabled.
class TAnimateOnEnable : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> ElementToAnimate;
    std::function<void()> OnEnableAction;

  protected:
    void OnEnable() override;
};
