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

class NewUserDailyTaskWindow;
class SignAnimation;

// One card of the new-user task window: a task of one day's list, with Go or Collect.
class NewUserDailyTaskUI : public engine::Component {
  public:
    // The task's place in its day's list, and the day (1, 2 or 3).
    int index = 0;
    int dayIndex = 1;
    engine::Ref<engine::GameObject> goText;
    engine::Ref<engine::GameObject> collectText;
    // The live background holds the card's button; the greyed one takes no press.
    engine::Ref<engine::GameObject> clickBg;
    engine::Ref<engine::GameObject> unClickBg;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> progressIm;
    engine::Ref<engine::Text> taskNameText;
    engine::Ref<SignAnimation> sign;
    engine::Ref<::NewUserDailyTaskWindow> NewUserDailyTaskWindow;

    // The task of list dayIndex at index; null for another day or a place past the list's end.
    ActiveDailyTaskData* data() const;

    void SetLook();
    void OnClick();

    // The task's name from the term table; a kind without a term gives the empty string.
    static std::string TaskNameOf(const ActiveDailyTaskData& task);

  protected:
    void Awake() override;

  private:
    void Badge(bool on);
};
