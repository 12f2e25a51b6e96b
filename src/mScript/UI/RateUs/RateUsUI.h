#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/util/DateTime.h"

// The rate-us window ("UIE - RateUs"). A tap on rate or feedback that took the player away for more
// than 6 seconds counts as done: the player record remembers a rating or a feedback mail, feedback
// first. The window closes on the return either way.
class RateUsUI : public engine::Component {
  public:
    static constexpr double kAwaySeconds = 6.0;

    engine::Ref<engine::UIPanel> Window;
    bool clickRate = false;
    bool clickFeedBack = false;
    // When the game last went to the background.
    engine::DateTime Count;

    void ClickRate();
    void ClickFeedBack();
    void closeWindow();

  protected:
    void OnApplicationPause(bool paused) override;
};
