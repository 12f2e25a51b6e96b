/*
 * Draws a wild card from the deck and flies it from the booster button to the waste. Execute sets
 * up the card's place, turn and click handler, starts a sequence of about half a second, and
 * pushes the card on the waste without waiting for it. hasCardMoving spans the whole flight: it is
 * set first and cleared when the sequence completes, or at once when no card could be drawn.
 */
#include "mScript/GamePlay/Commands/AddWildCardCommand.h"

#include "engine/core/GameObject.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "mScript/Card/Deck.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/Level/LevelManager.h"

namespace {
// Where the level screen's wild-card button sits, on the table's plane.
bool WildButtonPlace(LevelManager* table, engine::Vector3& out) {
    LevelUIManager* ui = table->LvlUIManager.get();
    engine::UIPanel* element = ui ? ui->WildCardElement.get() : nullptr;
    if (element == nullptr || element->transform()->childCount() == 0) return false;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return false;
    // The button's position goes to screen coordinates without a camera and back to world ones
    // through the main camera. The resulting depth is dropped for the stack's snap depth.
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(
        nullptr, element->transform()->GetChild(0)->position());
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    out = {world.x, world.y, table->StackZSnapPosition};
    return true;
}
}  // namespace

void AddWildCardCommand::Execute(bool cleanAfterExecute) {
    (void)cleanAfterExecute;
    LevelManager* table = _manager.get();
    if (table == nullptr || !table->Deck) return;
    table->hasCardMoving = true;
    if (!table->IsAtlantisLevel())
        DUtility::Events::DailyTaskEvent::Trigger(DailyTaskEventType::UseWild, 1, 0);
    SpecialCard* card = table->Deck->DrawSpecialCardWithType(CardType::WILD);
    if (card == nullptr) {
        table->hasCardMoving = false;
        return;
    }
    engine::Transform* t = card->transform();
    engine::Vector3 from = table->CurrentStackPosition;
    // If the button can't be placed, the card flies from wherever the deck left it.
    if (WildButtonPlace(table, from)) t->SetPosition(from);
    if (engine::Transform* first = t->childCount() > 0 ? t->GetChild(0) : nullptr)
        first->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    // Old handlers are removed first, so that a click reaches HandleClick once.
    card->CleanOnClickEvent();
    card->OnClickEvent.Add(table, &LevelManager::HandleClick);

    const engine::Vector3 stack = table->CurrentStackPosition;
    const float snapZ = table->StackZSnapPosition;
    // The callbacks hold references to the card's transform and the table, not to this command, so
    // they still work if the command is gone before the card lands.
    engine::Ref<engine::Transform> moved(t);
    engine::Ref<LevelManager> owner(table);
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::Tween::MoveZ(t, snapZ, 0.01f));
    // The jump runs from 0.01 to 0.51 s. Its end sets the rotation outright, so the joined spin
    // need not stop at an exact angle.
    s.Append(engine::Tween::Jump(t, {stack.x, stack.y, snapZ}, 5.0f, 1, 0.5f)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete(card, [moved] {
                     if (moved) moved->SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
                 }));
    s.Join(engine::Tween::LocalRotate(t, {0.0f, 0.0f, t->localEulerAngles().z - 360.0f}, 0.4f,
                                      engine::RotateMode::Add)
               .SetEase(engine::Ease::Linear));
    s.Append(engine::Tween::Move(t, stack, 0.01f));
    s.OnComplete(card, [owner] {
        LevelManager* tm = owner.get();
        if (tm == nullptr) return;
        // A hint that is showing is switched off and on again, then shown anew now that the wild
        // card has landed.
        if (tm->CardHintOn()) {
            tm->ToggleCardHint(false, false);
            tm->ToggleCardHint(true, false);
            tm->ShowCardHint();
        }
        tm->OnItemFinishEvent.Invoke(ItemType::WildCard);
        tm->hasCardMoving = false;
    });
    // The wild card is the waste's top card from now on, while it still flies.
    table->PushStack(card);
    if (table->IsMasterLevel() && table->MasterCounter) table->MasterCounter->ChangeCurrentHandCard(card, 3);
    table->ClearCommands();
}
