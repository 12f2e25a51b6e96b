#pragma once

#include <string>

#include "Task/ActiveDailyTaskData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One row of the daily tasks beside the end panel.
class DailyTaskUIInLevel : public engine::Component {
  public:
    engine::Ref<engine::Text> taskText;
    // "{0}/{1}", or "Time's Up".
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> progressIm;
    // The check mark.
    engine::Ref<engine::GameObject> gou;

    void SetLook(ActiveDailyTaskData& data);
    // Caps the progress and fills the bar to it; a finished task ends with the check mark.
    void GrowTo(ActiveDailyTaskData& data);
    // A task retired by its deadline: "Time's Up", and the row squeezes away to the slot's next task
    // (or stays away when there is none).
    void SwapOrHide(ActiveDailyTaskData& data);
    void Hide();

    static std::string TransferRanks(int num);
    static std::string TransferSuit(int num);
};
