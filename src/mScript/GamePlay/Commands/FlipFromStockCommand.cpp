/*
 * Turns a stock card onto the waste and can send it back. The constructor builds the flight
 * paused; Execute locks input, takes the card out of the stock, looks for missed and playable
 * cards, and starts FlyCo, which plays the flight a frame later. Landed then settles the combo and
 * either pushes the card on the waste or fires its special effect, with PopToDealPosition as the
 * callback. Until the landing the old waste card stays on top. The command must be owned by a
 * shared pointer, because the routine and callbacks keep it alive through one.
 */
#include "mScript/GamePlay/Commands/FlipFromStockCommand.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/Atlantis/AtlantisComboBar.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"

using engine::Tween;
using engine::Vector3;

namespace {

void PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}

// The turning part goes edge-on and round; stock cards lie half turned like table cards, so their
// face comes up at (0, 180, 0) and their back at (0, 0, 0).
const Vector3 kEdge{20.0f, 90.0f, 10.0f};
const Vector3 kFaceUp{0.0f, 180.0f, 0.0f};
const Vector3 kFaceDown{0.0f, 0.0f, 0.0f};

}  // namespace

FlipFromStockCommand::FlipFromStockCommand(LevelManager* level, Card* cardToStore, bool breakCombo)
    : card(cardToStore), levelManager(level), _breakCombo(breakCombo) {
    Card* c = card.get();
    LevelManager* table = levelManager.get();
    if (c == nullptr || table == nullptr) return;
    Tween::Kill(c->transform());
    // Index -3 asks for the card to be changed before it is turned, which only a normal card can
    // be. Either way it becomes -1, the value for which Execute counts dead turns.
    if (c->Index == -3) {
        if (auto* normal = dynamic_cast<NormalCard*>(c)) {
            table->ChangeCard(normal);
        } else {
            engine::Log::Info("+5替换，特殊牌取消替换");
        }
        c->Index = -1;
    }
    engine::Transform* t = c->transform();
    engine::Transform* turn = c->TurnPart();
    const Vector3 stack = table->CurrentStackPosition;
    const float time = table->FlipCardTime;
    engine::Ref<engine::Transform> moved(t);
    sequence = engine::Sequence::Create();
    sequence.Append(Tween::LocalMoveZ(t, -35.0f, 0.01f));
    // With a FlipCardTime of 1, x takes 0.6 s and y makes two legs of 0.3 s, up and back, so both
    // end together. The yoyo returns y to its starting height; the short move appended last puts
    // the card exactly on the stack.
    sequence.Append(Tween::MoveX(t, stack.x, time * 0.6f));
    sequence.Join(Tween::MoveY(t, stack.y + 0.2f, time * 0.3f)
                      .SetLoops(2, engine::LoopType::Yoyo)
                      .SetEase(engine::Ease::Linear));
    // The turn has fixed times that don't scale with FlipCardTime: edge-on from 0.01 to 0.16 s,
    // then face up by 0.31 s.
    sequence.Insert(0.01f, Tween::LocalRotate(turn, kEdge, 0.15f).SetEase(engine::Ease::Linear));
    sequence.Insert(0.16f, Tween::LocalRotate(turn, kFaceUp, 0.15f).SetEase(engine::Ease::Linear));
    sequence.InsertCallback(0.01f, c, [moved] {
        if (moved) moved->SetLocalScale({1.0f, 1.0f, 1.0f});
    });
    sequence.Append(Tween::Move(t, stack, 0.01f));
    // Without auto-kill the finished sequence stays active until Clean or the destructor kills it.
    sequence.SetAutoKill(false);
    sequence.Pause();
}

FlipFromStockCommand::~FlipFromStockCommand() {
    // A sequence still playing is left to run out; only an idle one is killed here.
    if (sequence.IsActive() && !sequence.IsPlaying()) sequence.Kill();
}

void FlipFromStockCommand::Execute(bool CleanAfterExecute) {
    Card* c = card.get();
    LevelManager* table = levelManager.get();
    if (c == nullptr || table == nullptr) return;
    LevelUIManager* ui = table->LvlUIManager.get();
    // Moving flag, undo button and control are locked here for the length of the flight. Landed
    // releases the first two, and control as well for a normal or wild card.
    table->hasCardMoving = true;
    if (ui) ui->ToggleEnableUndoButton(false);
    table->_canBeControlled = false;
    table->RemoveFromStock();
    table->ShuffleStock(true);
    if (table->CardHintOn()) {
        table->ToggleCardHint(false, false);
        // Remembered because the hint is hidden during the flight; Landed shows it again only if
        // this turn hid it.
        _hintWasOn = true;
    }
    std::shared_ptr<FlipFromStockCommand> self = shared_from_this();
    sequence.OnComplete(c, [self] { self->Landed(); });
    // The flight has not run yet, so Clean doesn't kill it here but turns auto-kill on, and the
    // sequence goes away by itself after landing. Such a turn can't be undone.
    if (CleanAfterExecute) {
        Clean();
    } else {
        _undoable = true;
    }
    int wiggles = 0;
    // The new card is not pushed before Landed, so PeekStack still gives the old waste card, the
    // one the missed cards would have fitted.
    table->FindAllCardsCouldBeClicked(table->PeekStack(), [&wiggles](Card* missed) {
        missed->Wiggle();
        ++wiggles;
    });
    ++table->FlipTime;
    // Now the new card is tested. A fit ends the run of dead turns; otherwise the run grows, and a
    // successful draw followed by a successful exchange resets it too.
    if (table->FindAllCardsCouldBeClicked(c, nullptr)) {
        table->_NoCanClickCardCount = 0;
    } else {
        if (c->Index == -1) ++table->_NoCanClickCardCount;
        if (ChangeCardProbability(table->_NoCanClickCardCount)) {
            engine::Log::Info("触发换牌");
            if (table->ExchangeHandCard()) table->_NoCanClickCardCount = 0;
        }
    }
    // Changing -1 to -2 makes a card count as a dead turn once at most: after an undo, turning it
    // again leaves the counter alone.
    if (c->Index == -1) c->Index = -2;
    PlaySound(wiggles > 0 ? "MissCard" : "Flip");
    table->_hasAnyWiggle = wiggles > 0;
    table->StartRoutine(FlyCo(self));
}

engine::Routine FlipFromStockCommand::FlyCo(std::shared_ptr<FlipFromStockCommand> self) {
    co_await engine::Wait::Frame();
    // The card is looked up again after the wait, as it may be gone by then. Earlier tweens on it
    // and its turning part are stopped just before the flight plays.
    Card* c = self->card.get();
    if (c == nullptr) co_return;
    Tween::Kill(c->transform());
    Tween::Kill(c->TurnPart());
    self->sequence.Play();
}

bool FlipFromStockCommand::ChangeCardProbability(int count) {
    // The first dead turn never swaps. From the second on, count - 2 is the table index, held at
    // the last entry: under strategy 1, count 2 gives 0.5, count 5 gives 0.9 and count 9 still
    // 0.9. Any other strategy than 1 or 2, or missing player status, means no swap.
    if (count < 2) return false;
    const PlayerStatusData* status = PlayerStatusData::Instance;
    const int strategy = status ? static_cast<int>(status->changeHandStrategy) : 0;
    float p = 0.0f;
    if (strategy == 1) {
        p = AChangeCardProbability[static_cast<std::size_t>(
            std::min<int>(count - 2, static_cast<int>(AChangeCardProbability.size()) - 1))];
    } else if (strategy == 2) {
        p = BChangeCardProbability[static_cast<std::size_t>(
            std::min<int>(count - 2, static_cast<int>(BChangeCardProbability.size()) - 1))];
    } else {
        return false;
    }
    return engine::Random::value() < p;
}

// Runs when the flight completes. Combo and undo button are settled first, then the card type
// decides whether the card stays on the waste or fires an effect.
void FlipFromStockCommand::Landed() {
    Card* c = card.get();
    LevelManager* table = levelManager.get();
    if (c == nullptr || table == nullptr) return;
    c->onclicking = false;
    if (table->IsMasterLevel()) {
        if (MasterCombo* master = table->MasterCounter.get()) {
            // The first card of a master level becomes the starting card; later ones replace the
            // current card and clear through FlipFromStockClear.
            if (master->isFirstCard) {
                master->isFirstCard = false;
                master->SetFirstCard(c);
            } else {
                master->CurrentCard = c;
                master->FlipFromStockClear();
            }
            if (_breakCombo) master->Counter = 0;
        }
    } else if (_breakCombo) {
        if (table->Counter) table->Counter->StopCombo();
        if (table->IsAtlantisLevel() && table->AtlantisComboBar) table->AtlantisComboBar->StopCombo();
    }
    table->CheckWinningCondition();
    LevelUIManager* ui = table->LvlUIManager.get();
    if (ui) ui->ToggleEnableUndoButton(true);
    // A card without data is treated as a normal one.
    const CardType type = c->GetCardData() ? c->GetCardData()->GetCardType() : CardType::NORMAL;
    std::shared_ptr<FlipFromStockCommand> self = shared_from_this();
    switch (type) {
        case CardType::NORMAL:
        case CardType::WILD:
            // Only normal and wild cards join the waste, and only this branch gives control back
            // directly.
            table->_canBeControlled = true;
            table->PushStack(c);
            if (table->CardHintOn() && _hintWasOn) table->ShowCardHint();
            if (type == CardType::WILD && !c->isAdWildCard && ui) ui->ShowCardUsage(CardType::WILD, nullptr);
            break;
        case CardType::LIGHTNING:
            // The button was enabled a few lines up, so lightning has to switch it off again.
            if (ui) ui->ToggleEnableUndoButton(false);
            table->UseSpecialCard(type, [self] { self->PopToDealPosition(); });
            break;
        case CardType::POPBLACK:
        case CardType::POPRED:
        case CardType::FLOWER:
            // The callback holds the command, so it can still move the card out when the effect
            // reports back.
            table->UseSpecialCard(type, [self] { self->PopToDealPosition(); });
            break;
        default:
            engine::Log::Info("Current flip command does not deal with " + CardTypeName(type));
            break;
    }
    table->CheckFlip();
    table->hasCardMoving = false;
}

void FlipFromStockCommand::PopToDealPosition() {
    Card* c = card.get();
    LevelManager* table = levelManager.get();
    if (c == nullptr || table == nullptr) return;
    // The special card was never pushed, so the waste may be empty; it then gets a card before
    // this one leaves.
    if (table->PeekStack() == nullptr) table->GenerateStack();
    engine::Transform* t = c->transform();
    Vector3 at = t->position();
    at.z = -100.0f;
    t->SetPosition(at);
    // Without a deal transform the card jumps on the spot.
    const Vector3 deal = table->StockDealingTransform ? table->StockDealingTransform->position() : at;
    c->CardPosition = CardPositionInLevel::NOWHERE;
    Tween::Jump(t, deal, table->FlipPopCommandJumpHeight, 1, table->FlipPopCommandPopTime);
}

void FlipFromStockCommand::Undo() {
    // Only a turn executed without cleaning can be undone.
    if (!_undoable) return;
    Card* c = card.get();
    LevelManager* table = levelManager.get();
    if (c == nullptr || table == nullptr) return;
    PlaySound("Flip");
    if (table->IsMasterLevel()) {
        if (table->MasterCounter) table->MasterCounter->UndoCombo();
    } else if (table->Counter) {
        table->Counter->RevertCombo();
    }
    if (table->IsAtlantisLevel() && table->AtlantisComboBar) table->AtlantisComboBar->RevertCombo();
    table->ShuffleStock(false);
    if (table->CardHintOn()) table->ToggleCardHint(false, false);
    if (LevelUIManager* ui = table->LvlUIManager.get()) {
        ui->ToggleAddCard(false, false);
        ui->ToggleEndGame(false);
    }
    engine::Transform* t = c->transform();
    engine::Transform* turn = c->TurnPart();
    Vector3 at = t->position();
    at.z = -100.0f;
    t->SetPosition(at);
    // Both ends of the way back are read before PopStack runs below. Without a queue transform the
    // card keeps its own x.
    const Vector3 pile = table->QueueTransform ? table->QueueTransform->position() : at;
    const Vector3 stack = table->CurrentStackPosition;
    const float time = table->FlipCardTime;
    engine::Ref<engine::Transform> moved(t);
    engine::Ref<LevelManager> tableRef(table);
    engine::Ref<Card> cardRef(c);
    // The way back is a sequence of its own, not the forward one rewound: edge-on by 0.15 s, face
    // down by 0.30 s.
    engine::Sequence back = engine::Sequence::Create();
    back.Append(Tween::MoveX(t, pile.x, time * 0.6f));
    back.Join(Tween::MoveZ(t, pile.z, 0.01f));
    back.Join(Tween::MoveY(t, stack.y + 0.2f, time * 0.3f)
                  .SetLoops(2, engine::LoopType::Yoyo)
                  .SetEase(engine::Ease::Linear));
    back.Insert(0.0f, Tween::LocalRotate(turn, kEdge, 0.15f).SetEase(engine::Ease::Linear));
    back.Insert(0.15f, Tween::LocalRotate(turn, kFaceDown, 0.15f).SetEase(engine::Ease::Linear));
    back.InsertCallback(0.0f, c, [moved] {
        if (moved) moved->SetLocalScale({1.0f, 1.0f, 1.0f});
    });
    back.SetId("FilpFromStockUndo");
    // The card rejoins the stock only once it has arrived, and undoing stays set until then. A
    // lost card or table ends the callback early.
    back.OnComplete(c, [tableRef, cardRef] {
        LevelManager* tb = tableRef.get();
        Card* cc = cardRef.get();
        if (tb == nullptr || cc == nullptr) return;
        cc->SetFaceUp(false, true);
        tb->AddBackToStock(cc);
        if (tb->CardHintOn()) tb->ShowCardHint();
        // The turn is taken back; the next press may come.
        tb->undoing = false;
    });
    // The waste gives up the card at once, while it is still flying back.
    table->PopStack(true);
}

// A finished flight is killed now; an unfinished one is allowed to land and then kills itself, so
// Landed is not skipped.
void FlipFromStockCommand::Clean() {
    if (!sequence.IsActive()) return;
    if (sequence.IsComplete()) {
        sequence.Kill();
    } else {
        sequence.SetAutoKill(true);
    }
}
