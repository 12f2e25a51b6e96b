/*
 * Takes a table card onto the waste and can put it back. The constructor records the card's place
 * and builds a paused flight; Execute plays it and updates waste, combo and table at once, leaving
 * Landed to do the closing checks when the card arrives. UndoCo first finishes a flight under way,
 * then flies the card to the recorded place. popCardCount holds the number of takes in flight,
 * raised in Execute and lowered in Landed. A shared pointer must own the command.
 */
#include "mScript/GamePlay/Commands/PopCardCommand.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "mScript/Atlantis/AtlantisComboBar.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/CardHintManager.h"

using DUtility::Events::DailyTaskEvent;
using engine::Tween;
using engine::Vector3;

PopCardCommand::PopCardCommand(LevelManager* level, NormalCard* cardToStore)
    : card(cardToStore), levelManager(level) {
    NormalCard* c = card.get();
    LevelManager* table = levelManager.get();
    if (c == nullptr || table == nullptr) return;
    // A running flip is finished before position and angles are recorded; otherwise an undo would
    // return the card to a half-turned pose.
    Tween::Complete(c->FlipId());
    c->StopWiggle();
    engine::Transform* t = c->transform();
    tempPosition = t->position();
    tempRotate = t->localEulerAngles();
    // The card can't be hit while it flies; Landed and UndoCo switch the collider back on.
    if (c->collider2d) c->collider2d->SetEnabled(false);

    const float snapZ = table->StackZSnapPosition;
    const Vector3 stack = table->CurrentStackPosition;
    const float z = tempRotate.z;
    const float stackX = table->StackTransform ? table->StackTransform->position().x : stack.x;
    // Cards left of the stack spin forward to a whole turn: z 30 gets 330, z 100 gets 620. Cards
    // at or right of it spin backward: z 100 gets -100, z 30 gets -330. The angle left over
    // doesn't matter, as the callback at 0.51 s sets the final rotation.
    float spin = 0.0f;
    if (tempPosition.x < stackX) {
        spin = z > 90.0f ? 720.0f - z : 360.0f - z;
    } else {
        spin = z >= 90.0f ? -z : z - 360.0f;
    }
    engine::Ref<engine::Transform> moved(t);
    sequence = engine::Sequence::Create();
    sequence.Append(Tween::MoveZ(t, snapZ, 0.01f));
    sequence.Append(
        Tween::Jump(t, Vector3(stack.x, stack.y, snapZ), 5.0f, 1, 0.5f).SetEase(engine::Ease::Linear));
    sequence.Join(Tween::LocalRotate(t, Vector3(0.0f, 0.0f, spin), 0.4f, engine::RotateMode::Add)
                      .SetEase(engine::Ease::Linear));
    // The jump ends at 0.01 + 0.5 = 0.51 s, so the rotation is set right at touchdown, before the
    // last short move.
    sequence.InsertCallback(0.51f, c, [moved] {
        if (moved) moved->SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    });
    sequence.Append(Tween::Move(t, stack, 0.01f));
    sequence.SetId("Pop" + std::to_string(c->Index));
    // The finished sequence has to stay active so that UndoCo can tell a landed card from a flying
    // one.
    sequence.SetAutoKill(false);
    sequence.Pause();
}

PopCardCommand::~PopCardCommand() {
    // An undoable flight that was never cleaned ends with its command.
    if (sequence.IsActive() && !sequence.IsPlaying()) sequence.Kill();
}

void PopCardCommand::Landed() {
    NormalCard* c = card.get();
    LevelManager* table = levelManager.get();
    if (c != nullptr) {
        if (c->collider2d) c->collider2d->SetEnabled(true);
        c->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    }
    if (table == nullptr) return;
    table->CheckWinningCondition();
    if (table->CardHintOn() && _cardHintWasOn) table->ShowCardHint();
    // Lowered last, so the winning check above still counts this card as in flight.
    --table->popCardCount;
}

void PopCardCommand::Execute(bool cleanAfterExecute) {
    NormalCard* c = card.get();
    LevelManager* table = levelManager.get();
    if (c == nullptr || table == nullptr) return;
    ++table->popCardCount;
    // The landing steps hold the command while it flies.
    std::shared_ptr<PopCardCommand> self = shared_from_this();
    sequence.OnComplete(c, [self] { self->Landed(); });
    if (cleanAfterExecute) {
        // This take can't be undone, so its sequence may vanish once it has landed.
        sequence.SetAutoKill(true);
    } else {
        _undoable = true;
    }
    if (table->CardHintOn()) {
        // Landed and UndoCo read this to bring back only a hint that this take has hidden.
        _cardHintWasOn = true;
        table->ToggleCardHint(false, false);
        if (CardHintManager* hints = table->CardHintMangerRef()) hints->HideBlackHint(c->transform());
    }
    ++table->CollectCardTime;
    if (!table->IsAtlantisLevel()) {
        DailyTaskEvent::Trigger(DailyTaskEventType::ClearCard, 1, 0);
        DailyTaskEvent::Trigger(DailyTaskEventType::ClearSpecificSuit, 1, static_cast<int>(c->CardData.Suit));
        DailyTaskEvent::Trigger(DailyTaskEventType::ClearSpecificNumber, 1,
                                static_cast<int>(c->CardData.Rank));
    }
    table->PoolCardClicked(c);
    // Read before the flight starts, so the combo gets the card's place on the table.
    const Vector3 at = c->transform()->position();
    if (table->Counter) table->Counter->IncreaseCombo(at, c->IsBonusCard);
    if (table->IsAtlantisLevel() && table->AtlantisComboBar) table->AtlantisComboBar->IncreaseCombo(at);
    sequence.Play();
    // The card is the top of the waste from here on, while it still flies. A stock turn, by
    // contrast, pushes its card on landing.
    table->PushStack(c);
    table->UpdateMinTableResidue();
    table->UpdateInteractableCards(c, false);
    if (table->IsMasterLevel() && table->MasterCounter) {
        ++table->MasterCounter->Counter;
        table->MasterCounter->PlayEffect();
    }
    table->BlockIfFinish();
    if (table->StartedAddingCards) table->ClickedCardsAfterAddingCards = true;
    table->ShowPhotoscope();
}

void PopCardCommand::Undo() {
    // Set only by an Execute without cleaning; otherwise the call does nothing.
    if (!_undoable) return;
    LevelManager* table = levelManager.get();
    if (table == nullptr || !card) return;
    table->StartRoutine(UndoCo(shared_from_this()));
}

engine::Routine PopCardCommand::UndoCo(std::shared_ptr<PopCardCommand> self) {
    NormalCard* c = self->card.get();
    if (c == nullptr) co_return;
    if (c->collider2d) c->collider2d->SetEnabled(true);
    c->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    co_await engine::Wait::Frame();
    // Card and table are fetched again, since either may have gone during the frame.
    c = self->card.get();
    LevelManager* table = self->levelManager.get();
    if (c == nullptr || table == nullptr) co_return;
    // A take still in flight lands first, with its landing steps.
    if (self->sequence.IsActive() && !self->sequence.IsComplete()) self->sequence.Complete();

    engine::Transform* t = c->transform();
    const float snapZ = table->StackZSnapPosition;
    const Vector3 back = self->tempPosition;
    const Vector3 rot = self->tempRotate;
    engine::Ref<engine::Transform> moved(t);
    engine::Ref<LevelManager> tableRef(table);
    const bool hintWasOn = self->_cardHintWasOn;
    // The way back takes 0.01 + 0.3 + 0.01 = 0.32 s: to the snap depth, across with the turn, then
    // to the recorded depth.
    self->undoSequence = engine::Sequence::Create();
    self->undoSequence.Append(Tween::MoveZ(t, snapZ, 0.01f));
    self->undoSequence.Append(Tween::Move(t, back, 0.3f).SetEase(engine::Ease::Linear));
    self->undoSequence.Join(Tween::LocalRotate(t, rot, 0.3f).SetEase(engine::Ease::Linear));
    self->undoSequence.Append(Tween::MoveZ(t, back.z, 0.01f));
    self->undoSequence.SetId("UndoPop" + std::to_string(c->Index));
    // Holds the table and transform, not the command. The recorded angles are set once more, so
    // the card ends exactly as it lay.
    self->undoSequence.OnComplete(c, [tableRef, moved, rot, hintWasOn] {
        if (LevelManager* tb = tableRef.get()) {
            tb->CheckWinningCondition();
            if (tb->CardHintOn() && hintWasOn) tb->ShowCardHint();
        }
        if (moved) moved->SetLocalEulerAngles(rot);
    });

    if (table->IsMasterLevel()) {
        if (table->MasterCounter) table->MasterCounter->UndoCombo();
    } else if (table->Counter) {
        table->Counter->DecreaseCombo();
    }
    if (table->IsAtlantisLevel() && table->AtlantisComboBar) table->AtlantisComboBar->DecreaseCombo();
    // Waste and neighbouring cards are put back at once, without waiting for the return flight.
    table->PopStack(true);
    table->UpdateInteractableCards(c, true);
    if (table->CardHintOn()) table->ToggleCardHint(false, false);
    // The card stays untouchable until PopCardTime has passed, and is then released only if Cheack
    // accepts its index.
    c->ToggleInteractable(false);
    table->ShowPhotoscope();
    // The move is taken back; the next press may come.
    table->undoing = false;

    co_await engine::Wait::Seconds(table->PopCardTime);
    c = self->card.get();
    table = self->levelManager.get();
    if (c == nullptr || table == nullptr) co_return;
    if (table->Cheack(c->Index)) c->ToggleInteractable(true);
    self->Clean();
}

void PopCardCommand::Clean() {
    if (!sequence.IsActive()) return;
    // Completing an unfinished flight runs its landing steps, so popCardCount is lowered before
    // the sequence is killed.
    if (!sequence.IsComplete()) sequence.Complete();
    sequence.Kill();
}
