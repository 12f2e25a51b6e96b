/*
 * Waits for chosen pool cards to be clicked. Init subscribes to the table's click event, each
 * click goes to CheckCardsClicked, and that sets the flag which Check polls; Check unsubscribes
 * once it succeeds.
 */
#include "mScript/Tutorial/Transitions/WaitCertainCardInPool.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"
#include "mScript/Tutorial/TutorialState.h"

void WaitCertainCardInPool::Init(LevelManager* levelManager) {
    // Cards from an earlier run must not count; Reset clears only the flag, not this list.
    if (AndOr == Option::AND) _playedCards.clear();
    TutorialTransition::Init(levelManager);
    LevelManager* table = Table();
    if (table == nullptr) return;
    // A weak pointer keeps the event from owning the transition; clicks after its destruction do
    // nothing.
    std::weak_ptr<TutorialTransition> self = weak_from_this();
    _listener = table->OnPoolCardClick.Add(table, [self](int id) {
        if (auto me = std::static_pointer_cast<WaitCertainCardInPool>(self.lock())) me->CheckCardsClicked(id);
    });
}

bool WaitCertainCardInPool::Check() {
    if (!_cardClicked) return false;
    if (LevelManager* table = Table(); table != nullptr && _listener != 0)
        table->OnPoolCardClick.Remove(_listener);
    _listener = 0;
    return true;
}

void WaitCertainCardInPool::Reset() {
    _cardClicked = false;
}

void WaitCertainCardInPool::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "AndOr", AndOr);
    TutorialFields::Get(fields, "CardIDs", CardIDs);
}

void WaitCertainCardInPool::CheckCardsClicked(int cardID) {
    auto has = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
    if (AndOr == Option::OR) {
        if (has(CardIDs, cardID)) _cardClicked = true;
        return;
    }
    _playedCards.push_back(cardID);
    // With CardIDs {3, 7}, click 7 leaves 3 missing and click 3 completes the set. Repeats are
    // harmless.
    _cardClicked = std::all_of(CardIDs.begin(), CardIDs.end(), [&](int id) { return has(_playedCards, id); });
}
