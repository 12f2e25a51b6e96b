/*
 * Looks up each neighbour at the moment of the call and falls back to false or to doing nothing
 * when it is absent, so the daily tasks can call these functions from any scene. CheckGameUpdate
 * differs in that its callback still runs without a table.
 */
#include "Task/TaskNeighbours.h"

#include "engine/core/GameObject.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/InMapTutorial.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/BottomRightButtons.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace TaskNeighbours {

namespace {

// Nothing is cached, so no pointer outlives its scene; the price is a scene search on every call.
LevelManager* Table() {
    return engine::GameObject::FindObjectOfType<LevelManager>();
}

}  // namespace

bool Exists() {
    return Table() != nullptr;
}
bool GameWon() {
    const LevelManager* table = Table();
    return table != nullptr && table->GameWon;
}
bool ShowVideo() {
    const LevelManager* table = Table();
    return table != nullptr && table->ShowVideo;
}
void SetShowVideo() {
    if (LevelManager* table = Table()) table->ShowVideo = true;
}
void CheckGameUpdate(std::function<void()> end) {
    if (LevelManager* table = Table()) {
        // Running end is now the table's job, hence the return before the fallback below.
        table->CheckGameUpdate(std::move(end));
        return;
    }
    // With no table there is no prompt to wait for, so the caller's flow continues at once.
    if (end) end();
}
void CheckFreeGifts() {
    if (AreaManager* island = AreaManager::Instance) island->CheckFreeGifts();
}
void JumpToLevel(int index) {
    if (AreaManager* island = AreaManager::Instance) island->JumpToLevel(index);
}
void ShowNeedUnlockWindow(const std::string& text) {
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance) settings->ShowNeedUnlockWindow(text);
}
void HideMapTutorial() {
    if (InMapTutorial* tutorial = InMapTutorial::Instance) tutorial->HideTutorial(nullptr);
}
bool NewUserButtonVisible() {
    const BottomRightButtons* bar = BottomRightButtons::Instance;
    return bar != nullptr && bar->newUserTaskBtn && bar->newUserTaskBtn->activeInHierarchy();
}
void StopNewUserBadge() {
    const BottomRightButtons* bar = BottomRightButtons::Instance;
    // The bar and its badge are checked separately, as a bar can exist with no badge set.
    if (bar == nullptr || !bar->newUserTasksignAnimation) return;
    bar->newUserTasksignAnimation->gameObject()->SetActive(false);
    bar->newUserTasksignAnimation->StopJump();
}

}  // namespace TaskNeighbours
