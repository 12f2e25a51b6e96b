/*
 * Gives other code the level table's state and actions through free functions that take a
 * LevelManager pointer, which may be null. The queries reach through the table to its timer, combo
 * counters, panels and scene objects, and answer false, zero, null or an empty string when a link
 * is missing; TimerEnded and CanBeControlled answer true instead. The actions do nothing without a
 * table, except the three that start a table routine on a host component, which then run their
 * callback at once. No state is kept here: a caller such as SetPosForCanvas holds the table and
 * passes it in.
 */
#include "mScript/GamePlay/GamePlayUI/TableLink.h"

#include "engine/core/GameObject.h"
#include "mScript/Atlantis/AtlantisComboBar.h"
#include "mScript/Card/Card.h"
#include "mScript/GamePlay/Effects/ComboEffectManager.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/Actions/ShootingCardCardAni.h"
#include "mScript/Tutorial/CardHintManager.h"

namespace TableLink {

engine::Ref<LevelManager> Find() {
    // This searches the scene's objects, so a caller that needs the table often should keep the
    // result, as SetPosForCanvas does.
    return engine::Ref<LevelManager>(engine::GameObject::FindObjectOfType<LevelManager>());
}
engine::Ref<LevelManager> RefOf(LevelManager* table) {
    return engine::Ref<LevelManager>(table);
}

bool GameWon(const LevelManager* table) {
    return table != nullptr && table->GameWon;
}
bool GameLost(const LevelManager* table) {
    return table != nullptr && table->GameLost;
}
int LevelCost(const LevelManager* table) {
    return table ? table->LevelCost : 0;
}
bool HasTutorial(const LevelManager* table) {
    return table != nullptr && table->hasTutorial;
}
int Add3Times(const LevelManager* table) {
    return table ? table->Add3Times() : 0;
}
int Add5Times(const LevelManager* table) {
    return table ? table->Add5Times() : 0;
}
int StockCount(const LevelManager* table) {
    return table ? table->GetStockCount() : 0;
}
int CurrentLevelIndex(const LevelManager* table) {
    return table ? table->GetCurrentLevelIndex() : 0;
}
bool FinishedThisLevelBefore(const LevelManager* table) {
    // The table's method is not const, so the cast is what lets this query take a const pointer
    // like its neighbours.
    return table != nullptr && const_cast<LevelManager*>(table)->FinishedThisLevelBefore();
}

bool TimerEnded(const LevelManager* table) {
    const InGameTimer* timer = table ? table->Timer.get() : nullptr;
    // No timer counts as ended, so code that waits for the end is not held up on a level without
    // one. TimerCounting answers false in the same case, so the two agree.
    return timer == nullptr || timer->IsTimerEnded();
}
int TimerCurrentTime(const LevelManager* table) {
    const InGameTimer* timer = table ? table->Timer.get() : nullptr;
    return timer ? timer->CurrentTime() : 0;
}
bool TimerCounting(const LevelManager* table) {
    const InGameTimer* timer = table ? table->Timer.get() : nullptr;
    return timer != nullptr && timer->Counting();
}
void SetTimerCounting(LevelManager* table, bool counting) {
    // Writes the timer's flag directly; the time itself is not touched.
    if (InGameTimer* timer = table ? table->Timer.get() : nullptr) timer->_counting = counting;
}

float ComboTotalMoney(const LevelManager* table) {
    const ComboCounter* counter = table ? table->Counter.get() : nullptr;
    // The combo total is a float, while MasterTotalMoney below is an int, so adding the two gives
    // a float.
    return counter ? counter->TotalMoneyCount : 0.0f;
}
bool ComboFinished(const LevelManager* table) {
    const ComboCounter* counter = table ? table->Counter.get() : nullptr;
    return counter != nullptr && counter->ComboFinished();
}
bool MasterComplete(const LevelManager* table) {
    const MasterCombo* master = table ? table->MasterCounter.get() : nullptr;
    return master != nullptr && master->isComplete;
}
int MasterTotalMoney(const LevelManager* table) {
    const MasterCombo* master = table ? table->MasterCounter.get() : nullptr;
    return master ? master->TotalMoneyCount : 0;
}
int AtlantisTargetAward(const LevelManager* table) {
    const AtlantisComboBar* bar = table ? table->AtlantisComboBar.get() : nullptr;
    return bar ? bar->TargetAward : 0;
}

EndGamePanel* Panel(const LevelManager* table) {
    // A borrowed pointer, as in the getters below: the table keeps its own reference, and the
    // caller must test for null, since the panel may be unset even when the table exists.
    return table ? table->EndGamePanel.get() : nullptr;
}
GirlJump* Girl(const LevelManager* table) {
    return table ? table->girlJump.get() : nullptr;
}
DailyTaskWindowInLevel* DailyTaskWindow(const LevelManager* table) {
    return table ? table->dailyTaskWindow.get() : nullptr;
}
LevelUIManager* Display(const LevelManager* table) {
    return table ? table->LvlUIManager.get() : nullptr;
}
engine::Transform* PearlTarget(const LevelManager* table) {
    return table ? table->pearlT.get() : nullptr;
}
engine::GameObject* ComboBarObject(const LevelManager* table) {
    // The counter is tested as well as the table, because gameObject is called through it.
    return table && table->Counter ? table->Counter->gameObject() : nullptr;
}
engine::GameObject* MasterComboObject(const LevelManager* table) {
    return table && table->MasterCounter ? table->MasterCounter->gameObject() : nullptr;
}
engine::GameObject* TimerObject(const LevelManager* table) {
    return table && table->Timer ? table->Timer->gameObject() : nullptr;
}
std::string PearlMaterial(const LevelManager* table) {
    return table ? table->pearlM : std::string();
}
std::string PearlSprite(const LevelManager* table) {
    const ComboCounter* counter = table ? table->Counter.get() : nullptr;
    // Three links have to hold: table, combo counter and its effect manager. The first gap makes
    // the later ones null too, and the result is an empty string.
    const ComboEffectManager* effects = counter ? counter->CEManager.get() : nullptr;
    return effects ? effects->pearlSprite : std::string();
}

void StartCountHand(LevelManager* table, engine::Component* host, std::function<void()> endAction) {
    if (table == nullptr || host == nullptr) {
        // The callback runs before this function returns, so a caller must have its own state
        // ready before the call. Without it, a sequence waiting for the count would stop here.
        if (endAction) endAction();
        return;
    }
    // The routine's code belongs to the table, but it is started on the host component. The
    // callback is moved into it and must not be used here afterwards.
    host->StartRoutine(table->CountHand(std::move(endAction)));
}
void StartPlayEndAnimation(LevelManager* table, engine::Component* host, bool win,
                           std::function<void()> callback) {
    if (table == nullptr || host == nullptr) {
        if (callback) callback();
        return;
    }
    // The result is passed in by the caller; it is not read from GameWon or GameLost.
    host->StartRoutine(table->PlayEndAnimation(win, std::move(callback)));
}
void StartShowGuideAsk(LevelManager* table, engine::Component* host, std::function<void()> callback) {
    if (table == nullptr || host == nullptr) {
        if (callback) callback();
        return;
    }
    host->StartRoutine(table->ShowGuideAsk(std::move(callback)));
}

bool WasteHasTopCard(const LevelManager* table) {
    // A null top card means the waste is empty.
    return table != nullptr && table->PeekStack() != nullptr;
}
bool AnyCardPlaysOnWaste(LevelManager* table) {
    // The test is made against the card now on top of the waste, so the answer holds until that
    // card or the layout changes.
    return table != nullptr && table->FindAllCardsCouldBeClicked(table->PeekStack(), nullptr);
}
bool CanBeControlled(const LevelManager* table) {
    // Without a table nothing forbids input, so the answer is true. MoneyItemButton::OnClick
    // treats a missing table the same way.
    return table == nullptr || table->CanBeControlled();
}
bool InLighting(const LevelManager* table) {
    return table != nullptr && table->inLighting;
}
int CommandListsCout(const LevelManager* table) {
    return table ? table->CommandListsCout() : 0;
}
bool FreeUndo(const LevelManager* table) {
    return table != nullptr && table->FreeUndo();
}
void SetFreeUndo(LevelManager* table, bool on) {
    if (table) table->ToggleUndo(on);
}
bool Added3AddCards(const LevelManager* table) {
    return table != nullptr && table->Added3AddCards();
}
void EndTutorial(LevelManager* table) {
    if (table) table->EndTutorial();
}
void ToggleCardHint(LevelManager* table, bool on, bool permannent) {
    if (table) table->ToggleCardHint(on, permannent);
}
void CheckItemHint(LevelManager* table) {
    if (table) table->CheckItemHint();
}
void PutBackTutorialShots(LevelManager* table) {
    if (table == nullptr) return;
    // The front card is read afresh on each pass, and the loop ends when the list is empty, so
    // PutBack has to take the card out of tutorialShootingCards.
    while (!table->tutorialShootingCards.empty())
        ShootingCardCardAni::PutBack(table, table->tutorialShootingCards.front());
}
void OnGameQuit(LevelManager* table, const engine::Object* owner, std::function<void()> handler) {
    // An empty handler is not registered, since calling an empty std::function throws. The owner
    // is handed to the event along with the handler.
    if (table && handler) table->OnGameQuit.Add(owner, std::move(handler));
}

void SetStockAndWasteY(LevelManager* table, float y) {
    if (table == nullptr) return;
    // The three stored positions change together with the two transforms below, so that cards
    // placed from the stored values line up with the row. Only y is written; x and z stay.
    table->CurrentQueuePosition.y = y;
    table->_currentAddingPosition.y = y;
    table->CurrentStackPosition.y = y;
    for (engine::Transform* t : {table->QueueTransform.get(), table->StackTransform.get()}) {
        // Either transform may be unset; the other is still moved.
        if (t == nullptr) continue;
        engine::Vector3 p = t->position();
        p.y = y;
        t->SetPosition(p);
    }
}

void ToggleItemHint(CardHintManager* hints, engine::Transform* parent, bool onoff) {
    if (hints) hints->ToggleItemHint(parent, onoff);
}
engine::GameObject* CardObject(Card* card) {
    return card ? card->gameObject() : nullptr;
}

}  // namespace TableLink
