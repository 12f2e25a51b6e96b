#include "mScript/GamePlay/Commands/LightningCommand.h"

#include "mScript/Card/Card.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/Level/LevelManager.h"

// The strikes fall at once; their timing and effects come with the rest of the special cards.
void LightningCommand::Execute(bool cleanAfterExecute) {
    (void)cleanAfterExecute;
    LevelManager* table = _levelManager.get();
    if (table == nullptr) return;
    if (!table->IsAtlantisLevel())
        DUtility::Events::DailyTaskEvent::Trigger(DailyTaskEventType::UseLightning, 1, 0);
    table->ClearCommands();
    int strikes = 0;
    // A strike on the unlock-sand card does not count; the bound keeps a table of such cards finite.
    for (int tries = 0; strikes < HitTimes && tries < HitTimes * 4; ++tries) {
        Card* card = table->GetAnInteractableCards();
        if (card == nullptr) break;
        const bool sand = card->GetCardData() && card->GetCardData()->GetCardType() == CardType::UNLOCKSAND;
        table->HandleClickAlwaysMatch(card);
        if (!sand) ++strikes;
    }
    table->OnItemFinishEvent.Invoke(ItemType::ChainLightning);
    table->_canBeControlled = true;
    table->inLighting = false;
    if (table->Timer) table->Timer->pasueForLighting = false;
}
