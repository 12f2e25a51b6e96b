// The card case: a one-card store beside the waste.
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/GamePlay/Commands/CardLayers.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"

// Moves cards between the top of the waste and a one-card slot, CardCaseTemp. With the slot empty,
// CardCase pops the waste's top card and FlyToCase carries it over; with it filled, the two cards
// trade places in parallel half-second flights. CardCasing and _canBeControlled are set before any
// card moves, so the opening guard turns further clicks away, and the flights' completion
// callbacks release them. The callbacks hold references to the table and the card because they run
// after the call has returned.
void LevelManager::CardCase() {
    if (!CanBeControlled() || !CardCaseCanUse || CardCasing || hasCardMoving || inLighting ||
        popCardCount > 0)
        return;
    if (LevelUIManager* ui = LvlUIManager.get()) {
        ui->HideTutorialMessage();
        ui->ToggleBlockUserAction(false);
        ui->ToggleCardCaseHighlight(false, true);
        ui->CardCaseClicked();
    }
    CardCasing = true;
    const bool hintsWereOn = CardHintOn();
    if (hintsWereOn) ToggleCardHint(false, false);
    _canBeControlled = false;

    Card* stored = CardCaseTemp.get();
    if (stored == nullptr) {
        ClearCommands();
        Card* top = PopStack(true);
        // Nothing came off the waste, so no flight will run and no callback can release the two
        // locks; they are undone here.
        if (top == nullptr) {
            _canBeControlled = true;
            CardCasing = false;
            return;
        }
        CardCaseTemp = engine::Ref<Card>(top);
        top->CardPosition = CardPositionInLevel::CARDCASE;
        CardLayers::Set(top, 6, 7, 8, 6);
        FlyToCase(top, hintsWereOn);
        return;
    }

    // A swap: the waste's top card goes in, the stored one comes out onto the waste.
    Card* top = PopStack(false);
    if (top != nullptr) {
        top->CardPosition = CardPositionInLevel::CARDCASE;
        CardLayers::Set(top, 6, 7, 8, 6);
        // Hints stay off for this flight, because the waste gets its new top card in the other
        // flight's callback, which shows them.
        FlyToCase(top, false);
    }
    CardCaseTemp = engine::Ref<Card>(top);
    ClearCommands();
    CardLayers::Set(stored, 9, 10, 11, 9);
    engine::Transform* t = stored->transform();
    const engine::Vector3 waste = CurrentStackPosition;
    engine::Ref<LevelManager> self(this);
    engine::Ref<Card> out(stored);
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::Tween::MoveX(t, waste.x, 0.5f));
    s.Join(engine::Tween::Scale(t, 1.1f, 0.25f).SetLoops(2, engine::LoopType::Yoyo));
    // Two yoyo loops of 0.25 s fill the 0.5 s of the x move and bring y back to its start, not to
    // the waste's y, so the callback sets the final position itself.
    s.Join(engine::Tween::MoveY(t, waste.y - 0.6f, 0.25f).SetLoops(2, engine::LoopType::Yoyo));
    s.SetTarget(t).OnComplete(this, [self, out, hintsWereOn] {
        LevelManager* table = self.get();
        Card* card = out.get();
        if (table == nullptr || card == nullptr) return;
        card->transform()->SetPosition(table->CurrentStackPosition);
        table->_canBeControlled = true;
        table->PushStack(card);
        table->CardCasing = false;
        CardLayers::Set(card, 0, 1, 2, 1);
        if (hintsWereOn) table->ShowCardHint();
    });
}

void LevelManager::FlyToCase(Card* card, bool showHints) {
    engine::Transform* t = card->transform();
    // Without a slot transform the card's own position is the target.
    const engine::Vector3 at = CardCasePositon ? CardCasePositon->position() : t->position();
    engine::Ref<LevelManager> self(this);
    engine::Ref<Card> ref(card);
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::Tween::MoveX(t, at.x, 0.5f));
    s.Join(engine::Tween::Scale(t, 1.1f, 0.25f).SetLoops(2, engine::LoopType::Yoyo));
    s.Join(engine::Tween::MoveY(t, at.y - 0.3f, 0.25f).SetLoops(2, engine::LoopType::Yoyo));
    s.Join(engine::Tween::MoveZ(t, -40.0f, 0.5f));
    s.SetTarget(t).OnComplete(this, [self, ref, at, showHints] {
        LevelManager* table = self.get();
        if (table == nullptr) return;
        if (Card* c = ref.get()) c->transform()->SetPosition({at.x, at.y, -50.0f});
        table->_canBeControlled = true;
        table->CardCasing = false;
        if (showHints) table->ShowCardHint();
    });
}

// False does nothing here, and an empty slot or a card that is not a NormalCard fails the cast.
void LevelManager::LiftCardCaseCurrentCard(bool toggle) {
    if (!toggle) return;
    if (auto* normal = dynamic_cast<NormalCard*>(CardCaseTemp.get()))
        CardLayers::Set(normal, 102, 103, 104, 102);
}
