#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIPanel;
}

// The goals panel of a master level: shown at its start and, in the challenge variant, at its end.
class MasterTips : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> uiElement;
    std::function<void()> onClose;

    void ShowStart(std::function<void()> close);
    void ShowEnd(bool rc, bool c);
    // The panel's tap: hides it and runs the stored callback once.
    void OnClick();
    bool IsShow() const;
};
