#pragma once

#include "Task/ActiveDailyTaskData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIPanel;
}

class DailyTaskUIInLevel;

// The daily tasks shown beside the end panel, with the progress this level brought.
class DailyTaskWindowInLevel : public engine::Component {
  public:
    engine::Ref<DailyTaskUIInLevel> taskA;
    engine::Ref<DailyTaskUIInLevel> taskB;
    engine::Ref<DailyTaskUIInLevel> taskC;
    // The window's own panel.
    engine::Ref<engine::UIPanel> uIElement;

    void Show();
    void Hide();
    bool IsVisible() const;
    void CheckAndRefresh(DailyTaskUIInLevel* ui, ActiveDailyTaskData& taskData);

  protected:
    void Awake() override;
};
