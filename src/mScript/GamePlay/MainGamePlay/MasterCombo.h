#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/Card/Card.h"

// The target sequence of master levels. Its play comes with the rest of the table; for now it only
// keeps the counts the table and the end steps read, and stays hidden.
class MasterCombo : public engine::Component {
  public:
    bool isComplete = false;
    bool isFirstCard = true;
    int Counter = 0;
    int TotalMoneyCount = 0;
    engine::Ref<Card> CurrentCard;
    engine::Ref<engine::GameObject> CHALLENGE;

    void RandomModel(int reward, int levelIndex) {
        TotalMoneyCount = reward;
        (void)levelIndex;
    }
    void PlayEffect() {}
    void UndoCombo() {}
    void SetFirstCard(Card* card) { CurrentCard = card; }
    void FlipFromStockClear() {}
    void ChangeCurrentHandCard(Card* card, int fromWhere) {
        CurrentCard = card;
        (void)fromWhere;
    }
};
