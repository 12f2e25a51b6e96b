#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
class GameObject;
class Object;
class Transform;
}  // namespace engine

class Card;
class CardHintManager;
class DailyTaskWindowInLevel;
class EndGamePanel;
class GirlJump;
class LevelManager;
class LevelUIManager;

// What the level screen reads of the table controller and asks of it, gathered in one place so the
// screen's classes need no table headers. Every call takes a null table and answers neutrally.
namespace TableLink {

// The level scene's table controller, or none.
engine::Ref<LevelManager> Find();
engine::Ref<LevelManager> RefOf(LevelManager* table);

bool GameWon(const LevelManager* table);
bool GameLost(const LevelManager* table);
int LevelCost(const LevelManager* table);
bool HasTutorial(const LevelManager* table);
int Add3Times(const LevelManager* table);
int Add5Times(const LevelManager* table);
int StockCount(const LevelManager* table);
int CurrentLevelIndex(const LevelManager* table);
bool FinishedThisLevelBefore(const LevelManager* table);

// The level timer.
bool TimerEnded(const LevelManager* table);
int TimerCurrentTime(const LevelManager* table);
bool TimerCounting(const LevelManager* table);
void SetTimerCounting(LevelManager* table, bool counting);

// Combo bars: the streak bar, the master sequence, the Atlantis bar.
float ComboTotalMoney(const LevelManager* table);
bool ComboFinished(const LevelManager* table);
bool MasterComplete(const LevelManager* table);
int MasterTotalMoney(const LevelManager* table);
int AtlantisTargetAward(const LevelManager* table);

// Objects the table holds for the screen.
EndGamePanel* Panel(const LevelManager* table);
GirlJump* Girl(const LevelManager* table);
DailyTaskWindowInLevel* DailyTaskWindow(const LevelManager* table);
LevelUIManager* Display(const LevelManager* table);
engine::Transform* PearlTarget(const LevelManager* table);
// The objects of the streak bar, the master sequence and the level timer (their panels hide them).
engine::GameObject* ComboBarObject(const LevelManager* table);
engine::GameObject* MasterComboObject(const LevelManager* table);
engine::GameObject* TimerObject(const LevelManager* table);
// The pearl burst's look and the pearl icon of the combo effects (sprite names).
std::string PearlMaterial(const LevelManager* table);
std::string PearlSprite(const LevelManager* table);

// End-of-level routines of the table, started on `host` so they end with it.
void StartCountHand(LevelManager* table, engine::Component* host, std::function<void()> endAction);
void StartPlayEndAnimation(LevelManager* table, engine::Component* host, bool win,
                           std::function<void()> callback);
void StartShowGuideAsk(LevelManager* table, engine::Component* host, std::function<void()> callback);

// Play state the tutorials and the add-cards panel look at.
bool WasteHasTopCard(const LevelManager* table);
bool AnyCardPlaysOnWaste(LevelManager* table);
bool CanBeControlled(const LevelManager* table);
bool InLighting(const LevelManager* table);
int CommandListsCout(const LevelManager* table);
bool FreeUndo(const LevelManager* table);
void SetFreeUndo(LevelManager* table, bool on);
bool Added3AddCards(const LevelManager* table);
void EndTutorial(LevelManager* table);
void ToggleCardHint(LevelManager* table, bool on, bool permannent);
void CheckItemHint(LevelManager* table);
// Skip: puts the waste card of every pending demonstration shot back and shows the target's reeds.
void PutBackTutorialShots(LevelManager* table);
// The table's OnGameQuit event.
void OnGameQuit(LevelManager* table, const engine::Object* owner, std::function<void()> handler);

// The y at which the stock and the waste are drawn (CurrentQueuePosition, CurrentStackPosition).
void SetStockAndWasteY(LevelManager* table, float y);

// The hint marker of the card hints, and a card's object.
void ToggleItemHint(CardHintManager* hints, engine::Transform* parent, bool onoff);
engine::GameObject* CardObject(Card* card);

}  // namespace TableLink
