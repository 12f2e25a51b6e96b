/*
 * Strikes cards one by one in a timed routine and has the level take each as a match. Execute
 * clears the undo stack and starts StrikeCo, which takes control away, waits, and loops until the
 * hit count is reached or no card is left; Finish then reports the item as done and gives control
 * back. The table is looked up again after waits, since the level may end meanwhile.
 */
#include "mScript/GamePlay/Commands/LightningCommand.h"

#include "mScript/Card/Card.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/Level/ChainLightningSkill.h"
#include "mScript/Level/LevelManager.h"

void LightningCommand::Execute(bool cleanAfterExecute) {
    (void)cleanAfterExecute;
    LevelManager* table = _levelManager.get();
    if (table == nullptr) return;
    if (!table->IsAtlantisLevel())
        DUtility::Events::DailyTaskEvent::Trigger(DailyTaskEventType::UseLightning, 1, 0);
    table->ClearCommands();
    // The routine gets its own shared pointer, so the command outlives Execute even if nobody else
    // keeps it.
    table->StartRoutine(StrikeCo(shared_from_this()));
}

engine::Routine LightningCommand::StrikeCo(std::shared_ptr<LightningCommand> self) {
    LevelManager* table = self->_levelManager.get();
    if (table == nullptr) co_return;
    table->_canBeControlled = false;
    co_await engine::Wait::Seconds(self->_waitTime);
    int i = 0;
    while (true) {
        table = self->_levelManager.get();
        if (table == nullptr) co_return;
        ChainLightningSkill* skill = table->ChainLightningSkill.get();
        // Read anew each round. Without a skill object there are 5 strikes, 0.5 s apart, with no
        // strike effect.
        const int hitTimes = skill ? skill->HitTimes : 5;
        const float interval = skill ? skill->Interval : 0.5f;
        if (i >= hitTimes) break;
        // An unlock-sand card opening or a stone breaking holds the next strike.
        while (table->LightingPause()) {
            co_await engine::Wait::EndOfFrame();
            table = self->_levelManager.get();
            if (table == nullptr) co_return;
        }
        Card* card = table->GetAnInteractableCards();
        if (card == nullptr) break;
        // Read before the click is handled, which may change or remove the card.
        const bool sand = card->GetCardData() && card->GetCardData()->GetCardType() == CardType::UNLOCKSAND;
        if (skill != nullptr) skill->Strike(card->transform()->position(), i);
        table->HandleClickAlwaysMatch(card);
        // A card that stays put is counted after a few tries, so a strike always ends.
        if (sand && ++self->sandStrikes <= 8) {
            co_await engine::Wait::Seconds(0.5f);
            co_await engine::Wait::Seconds(interval);
            continue;
        }
        ++self->strikes;
        co_await engine::Wait::Seconds(interval);
        ++i;
    }
    self->Finish();
}

void LightningCommand::Finish() {
    LevelManager* table = _levelManager.get();
    if (table == nullptr) return;
    table->OnItemFinishEvent.Invoke(ItemType::ChainLightning);
    // Also reached when no card was left to strike, so control comes back after a short run as
    // well.
    table->_canBeControlled = true;
    table->inLighting = false;
    if (table->Timer) table->Timer->pasueForLighting = false;
}
