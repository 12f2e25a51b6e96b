#pragma once

#include <cstdint>
#include <vector>

#include "mScript/Tutorial/TutorialState.h"
#include "mScript/Tutorial/TutorialTransition.h"

// True once one (OR) or all (AND) of the cards have left the table.
class WaitCertainCardInPool : public TutorialTransition {
  public:
    Option AndOr = Option::OR;
    std::vector<int> CardIDs = {};

    void Init(LevelManager* levelManager) override;
    bool Check() override;
    void Reset() override;
    void Read(const nlohmann::json& fields) override;
    void CheckCardsClicked(int cardID);

  private:
    std::vector<int> _playedCards;
    bool _cardClicked = false;
    std::uint64_t _listener = 0;
};
