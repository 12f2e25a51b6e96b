#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/PlayerData/ItemType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

struct ActiveDailyTaskData;
class RewardCard;

// The reward popup's panel at the end of the new-user period: every finished task not collected,
// summed by kind, paid at once.
class DailyAllReward : public engine::Component {
  public:
    std::vector<engine::Ref<RewardCard>> rewardCards;
    // Its parent is the coin row.
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Button> CollectButton;
    int coinCount = 0;

    // Sums the finished tasks' rewards and fills the panel.
    void Init();
    // Pays the sums and marks the tasks collected.
    void Confirm();

    // The totals by kind, in the order the kinds first appear.
    const std::vector<std::pair<ItemType, int>>& Totals() const { return _totals; }

  private:
    std::vector<std::pair<ItemType, int>> _totals;
    std::vector<ActiveDailyTaskData*> _tasks;
};
