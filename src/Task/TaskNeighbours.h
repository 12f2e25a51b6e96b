#pragma once

#include <functional>
#include <string>

// What the daily tasks ask of their neighbours: the level scene's table controller, the island
// screen, the settings panel's overlays, the map tutorial and the button bar.
namespace TaskNeighbours {

// A table controller is in the scene.
bool Exists();
bool GameWon();
// A rewarded video was played for this level's end.
bool ShowVideo();
void SetShowVideo();
// The update prompt's chance, then end.
void CheckGameUpdate(std::function<void()> end);

// The island screen: its free-gift check, and the character's jump to a level of its island.
void CheckFreeGifts();
void JumpToLevel(int index);

// The locked-feature message (already translated).
void ShowNeedUnlockWindow(const std::string& text);
// Hides the map tutorial's overlay.
void HideMapTutorial();
// The new-user button of the map's button bar is visible; its badge.
bool NewUserButtonVisible();
void StopNewUserBadge();

}  // namespace TaskNeighbours
