#include "mScript/GamePlay/GamePlayUI/TableLink.h"

// The table controller is not part of the build yet: the screen sees no table, and the table's
// routines call back at once, so the end-of-level steps and the tutorial run through.
namespace TableLink {

engine::Ref<LevelManager> Find() {
    return {};
}
engine::Ref<LevelManager> RefOf(LevelManager*) {
    return {};
}

bool GameWon(const LevelManager*) {
    return false;
}
bool GameLost(const LevelManager*) {
    return false;
}
int LevelCost(const LevelManager*) {
    return 0;
}
bool HasTutorial(const LevelManager*) {
    return false;
}
int Add3Times(const LevelManager*) {
    return 0;
}
int Add5Times(const LevelManager*) {
    return 0;
}
int StockCount(const LevelManager*) {
    return 0;
}
int CurrentLevelIndex(const LevelManager*) {
    return 0;
}
bool FinishedThisLevelBefore(const LevelManager*) {
    return false;
}

bool TimerEnded(const LevelManager*) {
    return true;
}
int TimerCurrentTime(const LevelManager*) {
    return 0;
}
bool TimerCounting(const LevelManager*) {
    return false;
}
void SetTimerCounting(LevelManager*, bool) {}

float ComboTotalMoney(const LevelManager*) {
    return 0.0f;
}
bool ComboFinished(const LevelManager*) {
    return false;
}
bool MasterComplete(const LevelManager*) {
    return false;
}
int MasterTotalMoney(const LevelManager*) {
    return 0;
}
int AtlantisTargetAward(const LevelManager*) {
    return 0;
}

EndGamePanel* Panel(const LevelManager*) {
    return nullptr;
}
GirlJump* Girl(const LevelManager*) {
    return nullptr;
}
DailyTaskWindowInLevel* DailyTaskWindow(const LevelManager*) {
    return nullptr;
}
LevelUIManager* Display(const LevelManager*) {
    return nullptr;
}
engine::Transform* PearlTarget(const LevelManager*) {
    return nullptr;
}
std::string PearlMaterial(const LevelManager*) {
    return {};
}
std::string PearlSprite(const LevelManager*) {
    return {};
}

void StartCountHand(LevelManager*, engine::Component*, std::function<void()> endAction) {
    if (endAction) endAction();
}
void StartPlayEndAnimation(LevelManager*, engine::Component*, bool, std::function<void()> callback) {
    if (callback) callback();
}
void StartShowGuideAsk(LevelManager*, engine::Component*, std::function<void()> callback) {
    if (callback) callback();
}

bool WasteHasTopCard(const LevelManager*) {
    return false;
}
bool AnyCardPlaysOnWaste(LevelManager*) {
    return false;
}
bool CanBeControlled(const LevelManager*) {
    return true;
}
bool InLighting(const LevelManager*) {
    return false;
}
int CommandListsCout(const LevelManager*) {
    return 0;
}
bool FreeUndo(const LevelManager*) {
    return false;
}
void SetFreeUndo(LevelManager*, bool) {}
bool Added3AddCards(const LevelManager*) {
    return false;
}
void EndTutorial(LevelManager*) {}
void ToggleCardHint(LevelManager*, bool, bool) {}
void CheckItemHint(LevelManager*) {}
void PutBackTutorialShots(LevelManager*) {}
void OnGameQuit(LevelManager*, const engine::Object*, std::function<void()>) {}

void SetStockAndWasteY(LevelManager*, float) {}

void ToggleItemHint(CardHintManager*, engine::Transform*, bool) {}
engine::GameObject* CardObject(Card*) {
    return nullptr;
}

}  // namespace TableLink
