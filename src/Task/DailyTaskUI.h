#pragma once

#include <functional>
#include <string>

#include "Task/ActiveDailyTaskData.h"
#include "Task/GeneralDailyTaskType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/util/TimeSpan.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

// One card of the map's daily-task window: what to do, the progress, the reward, the time left and
// a Go or Collect button.
class DailyTaskUI : public engine::Component {
  public:
    engine::Ref<engine::Image> RewardImage;
    engine::Ref<engine::Image> FillerBar;
    engine::Ref<engine::Text> TargetText;
    engine::Ref<engine::Text> CurrentText;
    engine::Ref<engine::Text> RewardAmountText;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::Text> TaskName;
    engine::Ref<engine::Button> GoButton;
    engine::Ref<engine::Button> CollectButton;
    // The reward icon of a one-entry reward, and of several entries.
    const engine::Sprite* CoinSprite = nullptr;
    const engine::Sprite* BoxSprite = nullptr;
    float GrowTime = 0.5f;
    float ShakeTime = 1.0f;
    // The timer's shake before a card turns over, made once and restarted.
    engine::Tween ShadkeTween;
    GeneralDailyTaskType type = GeneralDailyTaskType::EasyTask;
    // Blocks input over the card while it celebrates.
    engine::Ref<engine::GameObject> invisiualMask;
    // The check mark's clip; its object is the check mark.
    engine::Ref<engine::Animation> gouAnimation;
    engine::Ref<engine::GameObject> Timer;
    engine::Ref<engine::GameObject> guang;

    // Draws a live task; an inactive one is left alone.
    void SetLook(ActiveDailyTaskData& data);
    // Draws the task whatever its state, as a card about to turn over shows it.
    void DrawTask(ActiveDailyTaskData& data);
    // True while the time is not negative.
    bool SetTimer(engine::TimeSpan timeSpan);
    void GrowToNewAmount(ActiveDailyTaskData& taskData);
    engine::Routine CollectIssue();
    // Shakes, turns edge on, runs AfterRotation (the new draw), turns back and draws the task.
    engine::Routine SwapTask(ActiveDailyTaskData* newTaskData, std::function<void()> AfterRotation,
                             bool shake);
    // Shakes, turns edge on and hides.
    engine::Routine DimissTask(std::function<void()> OnCompleteAction, bool shake);
    // Empties the progress bar.
    void Reset();
    bool IsShown() const;
    void Show(bool show);

    static std::string TransferRanks(int num);
    static std::string TransferSuit(int num);
    // The task's name from the term table: {0} the target, {1} the rank or suit word; a kind without
    // a term gives the empty string.
    static std::string TaskNameOf(const ActiveDailyTaskData& data);
    // The bar's fill: progress over target, empty for a target of 0 or less.
    static float Fill(int progress, int target);

  private:
    void ShowCheckMark(bool show);
    engine::Routine Shake();
};
