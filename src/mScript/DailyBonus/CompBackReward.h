#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "mScript/PlayerData/SingleItem.h"

// The comeback gift inside the reward popup: a player back after five or more days away (with the
// first level finished) collects day 1, and on each of the next two calendar days days 2 and 3.
class CompBackReward : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> gous;
    std::vector<engine::Ref<engine::GameObject>> blackLock;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::UIPanel> uiElement;
    std::vector<SingleItem> reward1;
    std::vector<SingleItem> reward2;
    std::vector<SingleItem> reward3;
    int nowDay = 1;
    engine::Ref<engine::GameObject> CombackText;

    // Shows the window when a comeback reward is due today; true when it did.
    bool Check();
    void Show(int day);
    void OnClick();

  private:
    engine::Routine Collect();
    const std::vector<SingleItem>& Rewards() const;

    bool _bound = false;
};
