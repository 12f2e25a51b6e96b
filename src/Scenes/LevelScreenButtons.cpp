/*
 * Attaches the table's methods to the level screen's buttons, each found by its path from the
 * screen's root. It touches nothing but the buttons' click events, so the table's own references
 * need not be set beforehand.
 */
#include "Scenes/LevelScreenButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "mScript/Level/LevelManager.h"

namespace {

// The handler has to be a LevelManager method without arguments or result. A button that cannot be
// found is logged with its path and skipped, and the remaining ones are still bound.
void On(engine::GameObject* screen, const char* path, LevelManager& table, void (LevelManager::*handler)()) {
    engine::Transform* t = screen->transform()->Find(path);
    engine::Button* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        engine::Log::Warning(std::string("Level screen has no button ") + path);
        return;
    }
    button->onClick.Add(&table, handler);
}

}  // namespace

// Handlers are added and none are removed, so call this once for each screen built.
void LevelScreenButtons::Bind(LevelManager& table, engine::GameObject* screen) {
    if (screen == nullptr) return;
    On(screen, "Display/UndoElement/Content/UndoButton", table, &LevelManager::Undo);
    On(screen, "Display/AddCardElement/Add5CardButton", table, &LevelManager::AddFiveCards);
    On(screen, "Display/AddCardElement2/Add3CardButton", table, &LevelManager::AddThreeCards);
    On(screen, "Display/EndGameElement/EndGameButton", table, &LevelManager::EndGameClick);
    // The two Replay buttons belong to different rows of the end panel and share one handler.
    On(screen, "EndGame/Frame/BotPlank/SingleReplay/Replay", table, &LevelManager::Replay);
    On(screen, "EndGame/Frame/BotPlank/ReplayAndNext/Replay", table, &LevelManager::Replay);
    On(screen, "EndGame/Frame/BotPlank/ReplayAndNext/Next", table, &LevelManager::Next);
    // The double-coins row: the video button is Next, the other declines as Replay does.
    On(screen, "EndGame/Frame/TestBotPlank/ReplayAndNextTest/Double", table, &LevelManager::Next);
    On(screen, "EndGame/Frame/TestBotPlank/ReplayAndNextTest/NoThanks", table, &LevelManager::Replay);
    On(screen, "EndGame/Frame/Exit/Button", table, &LevelManager::Quit);
}
