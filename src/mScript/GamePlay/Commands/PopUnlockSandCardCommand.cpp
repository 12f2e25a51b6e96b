#include "mScript/GamePlay/Commands/PopUnlockSandCardCommand.h"

#include "mScript/Card/Card.h"
#include "mScript/Card/Deck.h"
#include "mScript/GamePlay/GamePlayUI/ItemButtonController.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"

PopUnlockSandCardCommand::PopUnlockSandCardCommand(LevelManager* level, Card* cardToStore)
    : _card(cardToStore), _levelManger(level) {
    if (level != nullptr) ++level->LightingPauseCount;
}

// The card leaves at once; its growth comes with the rest of the special cards.
void PopUnlockSandCardCommand::Execute(bool cleanAfterExecute) {
    (void)cleanAfterExecute;
    LevelManager* table = _levelManger.get();
    Card* card = _card.get();
    if (table == nullptr) return;
    if (table->CardHintOn()) table->ToggleCardHint(false, false);
    table->ClearCommands();
    if (card != nullptr) {
        if (table->Deck) card->transform()->SetPosition(table->Deck->transform()->position());
        table->UpdateInteractableCards(card, false);
        card->CardPosition = CardPositionInLevel::NOWHERE;
        table->PoolCardClicked(card);
    }
    if (LevelUIManager* ui = table->LvlUIManager.get())
        if (ui->ItemButtonController) ui->ItemButtonController->UseSpecificButton(ItemType::Hammer);
    table->ClearedStone = true;
    if (table->CardHintOn()) table->ShowCardHint();
    --table->LightingPauseCount;
    table->ShowPhotoscope();
}
