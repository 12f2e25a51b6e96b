#pragma once

#include <array>
#include <string>
#include <vector>

#include "Task/ActiveDailyTaskData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class UIPanel;
}  // namespace engine

class NewUserDailyTaskUI;
class RewardCard;
class SignAnimation;

// The new player's task window: one tab per day of the period, the time left, and the reward window
// of a collected task.
class NewUserDailyTaskWindow : public engine::Component {
  public:
    std::array<engine::Ref<engine::GameObject>, 3> panels;
    std::array<engine::Ref<engine::ScrollRect>, 3> scrollRects;
    std::vector<engine::Ref<NewUserDailyTaskUI>> first;
    std::vector<engine::Ref<NewUserDailyTaskUI>> second;
    std::vector<engine::Ref<NewUserDailyTaskUI>> third;
    engine::Ref<engine::Text> timerText;
    // The reward window of one collected task.
    std::vector<engine::Ref<RewardCard>> rewardCards;
    engine::Ref<engine::UIPanel> rewardWindow;
    engine::Ref<engine::UIPanel> DarkScreenElement;
    engine::Ref<engine::Button> CollectButton;
    // The day tabs' badges.
    std::array<engine::Ref<SignAnimation>, 3> signAnimations;
    engine::TimeSpan days_3 = engine::TimeSpan::FromDays(3);
    std::array<std::vector<engine::Ref<NewUserDailyTaskUI>>*, 3> taskUIs{};
    engine::Ref<engine::UIPanel> uiElement;

    void ShowPanel(int index);
    void RefreshSignAnimations();
    // Marks the task collected and shows its rewards in the reward window.
    void Collect(ActiveDailyTaskData* data);
    // Pays what the reward window shows.
    void Confirm();
    void WriteTimer(int);

    // The tab of the period's present day: 0, 1 or 2.
    static int CurrentDayTab();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnShowStart();
    void OnShown();
    engine::Routine HideRewardWindow();
    bool _subscribed = false;
    // The task whose reward window is open; it is paid and marked collected at Confirm.
    ActiveDailyTaskData* _collecting = nullptr;
};
