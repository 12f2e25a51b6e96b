#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIPanel;
}

// The daily tasks shown beside the end panel.
class DailyTaskWindowInLevel : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> uiElement;

    void Show();
    void Hide();
    bool IsVisible() const;

  protected:
    void Awake() override;
};
