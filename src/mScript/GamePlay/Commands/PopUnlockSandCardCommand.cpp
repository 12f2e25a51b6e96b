/*
 * Plays a card's exit from the table in two stages. The constructor moves the card to z -150 and
 * prepares a paused growing tween; Execute starts that tween, switches the card hint off and
 * clears the undo stack; Vanish, run at the tween's end, does the table's bookkeeping.
 * LightingPauseCount ties the stages together: it goes up at construction and comes down in
 * Vanish, so a command that is built must also be executed.
 */
#include "mScript/GamePlay/Commands/PopUnlockSandCardCommand.h"

#include "mScript/Card/Card.h"
#include "mScript/Card/Deck.h"
#include "mScript/GamePlay/GamePlayUI/ItemButtonController.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"

PopUnlockSandCardCommand::PopUnlockSandCardCommand(LevelManager* level, Card* cardToStore)
    : _card(cardToStore), _levelManger(level) {
    if (level != nullptr) ++level->LightingPauseCount;
    Card* card = _card.get();
    if (card == nullptr) return;
    engine::Transform* t = card->transform();
    const engine::Vector3 p = t->position();
    t->SetPosition({p.x, p.y, -150.0f});
    _tweener = engine::Tween::Scale(t, _zoom, _commandTime).SetAutoKill(true);
    // Held until Execute has attached Vanish as the completion callback.
    _tweener.Pause();
}

void PopUnlockSandCardCommand::Execute(bool cleanAfterExecute) {
    (void)cleanAfterExecute;
    LevelManager* table = _levelManger.get();
    if (table == nullptr) return;
    // The command lives in the tween's callback until the card has vanished.
    std::shared_ptr<PopUnlockSandCardCommand> self = shared_from_this();
    if (Card* card = _card.get()) {
        _tweener.OnComplete(card, [self] { self->Vanish(); });
        _tweener.Play();
    } else {
        // With the card gone there is no tween to wait for, but the table still has to be updated.
        self->Vanish();
    }
    if (table->CardHintOn()) table->ToggleCardHint(false, false);
    table->ClearCommands();
}

void PopUnlockSandCardCommand::Vanish() {
    LevelManager* table = _levelManger.get();
    if (table == nullptr) return;
    if (Card* card = _card.get()) {
        if (table->Deck) card->transform()->SetPosition(table->Deck->transform()->position());
        table->UpdateInteractableCards(card, false);
        card->CardPosition = CardPositionInLevel::NOWHERE;
        table->PoolCardClicked(card);
    }
    if (LevelUIManager* ui = table->LvlUIManager.get())
        if (ui->ItemButtonController) ui->ItemButtonController->UseSpecificButton(ItemType::Hammer);
    table->ClearedStone = true;
    if (table->CardHintOn()) table->ShowCardHint();
    // Pairs with the increment in the constructor.
    --table->LightingPauseCount;
    table->ShowPhotoscope();
}
