/*
 * Waits until the table reports a given flip count. Init subscribes, the callback passes each
 * count to CheckCardFlipped, and Check polls the flag, dropping the subscription when it succeeds.
 */
#include "mScript/Tutorial/Transitions/WaitFlipCardTransition.h"

#include <nlohmann/json.hpp>

#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void WaitFlipCardTransition::Init(LevelManager* levelManager) {
    TutorialTransition::Init(levelManager);
    LevelManager* table = Table();
    if (table == nullptr) return;
    // The listener holds no ownership, so a destroyed transition is simply skipped.
    std::weak_ptr<TutorialTransition> self = weak_from_this();
    _listener = table->OnHandCardFlip.Add(table, [self](int times) {
        if (auto me = std::static_pointer_cast<WaitFlipCardTransition>(self.lock()))
            me->CheckCardFlipped(times);
    });
}

bool WaitFlipCardTransition::Check() {
    if (!_cardFlipped) return false;
    if (LevelManager* table = Table(); table != nullptr && _listener != 0)
        table->OnHandCardFlip.Remove(_listener);
    // Zero marks no subscription; later polls still return true until Reset.
    _listener = 0;
    return true;
}

void WaitFlipCardTransition::Reset() {
    _cardFlipped = false;
}

void WaitFlipCardTransition::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "TargetFlipTimes", TargetFlipTimes);
}
