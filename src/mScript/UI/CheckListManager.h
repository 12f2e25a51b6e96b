#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/DailyBonus/CompBackReward.h"
#include "mScript/PlayerData/SingleItem.h"

// The shared reward popup, made at boot and kept across scenes. For now its windows pay their
// coins and close at once; the popup itself comes with the economy.
class CheckListManager : public engine::Component {
  public:
    static CheckListManager* Instance;

    // The comeback reward window it hosts.
    engine::Ref<CompBackReward> compBackReward;

    // A new player's stage gift: the coins are paid when it closes, then onClose.
    void ShowStageReward(int coins, std::vector<SingleItem> items, int levelIndex,
                         std::function<void()> onClose);
    // A reward list: with needCoinFly its coins are paid by the coin burst when it closes.
    void ShowItem(std::vector<SingleItem> items, std::string description, std::string title,
                  std::function<void()> onClose, bool needCoinFly, bool needItemJump, int CoinCount);
    // The new-user period's gathered rewards.
    void ShowDailyAllReward();

    // What was shown last, for the popup to come (and for tests).
    struct Shown {
        std::string kind;
        std::vector<SingleItem> items;
        std::string description;
        std::string title;
        int coins = 0;
    };
    const Shown& last() const { return _last; }

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Shown _last;
};
