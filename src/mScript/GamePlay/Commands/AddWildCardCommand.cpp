#include "mScript/GamePlay/Commands/AddWildCardCommand.h"

#include "mScript/Card/Deck.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/Level/LevelManager.h"

// The card is put down at once; its flight comes with the rest of the special cards.
void AddWildCardCommand::Execute(bool cleanAfterExecute) {
    (void)cleanAfterExecute;
    LevelManager* table = _manager.get();
    if (table == nullptr || !table->Deck) return;
    table->hasCardMoving = true;
    if (!table->IsAtlantisLevel())
        DUtility::Events::DailyTaskEvent::Trigger(DailyTaskEventType::UseWild, 1, 0);
    SpecialCard* card = table->Deck->DrawSpecialCardWithType(CardType::WILD);
    if (card != nullptr) {
        card->transform()->SetPosition(table->CurrentStackPosition);
        card->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        card->TurnPart()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        card->CleanOnClickEvent();
        card->OnClickEvent.Add(table, &LevelManager::HandleClick);
        table->PushStack(card);
        if (table->IsMasterLevel() && table->MasterCounter)
            table->MasterCounter->ChangeCurrentHandCard(card, 3);
    }
    table->ClearCommands();
    if (table->CardHintOn()) {
        table->ToggleCardHint(false, false);
        table->ToggleCardHint(true, false);
        table->ShowCardHint();
    }
    table->OnItemFinishEvent.Invoke(ItemType::WildCard);
    table->hasCardMoving = false;
}
