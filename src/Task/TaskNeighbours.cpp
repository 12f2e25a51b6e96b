#include "Task/TaskNeighbours.h"

#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace TaskNeighbours {

bool Exists() {
    return false;
}
bool GameWon() {
    return false;
}
bool ShowVideo() {
    return false;
}
void SetShowVideo() {}
void CheckGameUpdate(std::function<void()> end) {
    if (end) end();
}
void CheckFreeGifts() {}
void JumpToLevel(int) {}
void ShowNeedUnlockWindow(const std::string& text) {
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance) settings->ShowNeedUnlockWindow(text);
}
void HideMapTutorial() {}
bool NewUserButtonVisible() {
    return false;
}
void StopNewUserBadge() {}

}  // namespace TaskNeighbours
