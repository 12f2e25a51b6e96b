/*
 * Connects a built level screen to its table in two passes. The first gives the end panel and the
 * level interface the UIPanel components of the table's bar, timer and master sequence; the second
 * finds buttons by their path from the screen's root and attaches LevelManager methods. The
 * table's references must be filled before Bind runs, because the first pass only reads them.
 */
#include "Scenes/LevelScreenBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/Level/LevelManager.h"

namespace {

// A path that leads nowhere and an object without a Button are treated alike: the path is logged
// and the other buttons are still bound. Renaming an object in the template therefore costs one
// button and leaves a warning.
void On(engine::GameObject* screen, const char* path, LevelManager& table, void (LevelManager::*handler)()) {
    engine::Transform* t = screen->transform()->Find(path);
    engine::Button* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        engine::Log::Warning(std::string("Level screen has no button ") + path);
        return;
    }
    button->onClick.Add(&table, handler);
}

template <class T>
engine::Ref<engine::UIPanel> PanelOf(const engine::Ref<T>& c) {
    // An empty reference, or a component whose object has no UIPanel, gives an empty panel
    // reference.
    return engine::Ref<engine::UIPanel>(c ? c->template GetComponent<engine::UIPanel>() : nullptr);
}

}  // namespace

void LevelScreenBinding::Bind(LevelManager& table, engine::GameObject* screen) {
    if (screen == nullptr) return;
    // The table's bar, timer and master sequence: the end panel puts them away, the tutorials light
    // the bar.
    if (EndGamePanel* panel = table.EndGamePanel.get()) {
        // These assignments also run when the table has no bar or timer, and then they overwrite
        // the panel's fields with empty references.
        panel->ComboBar = PanelOf(table.Counter);
        panel->Timer = PanelOf(table.Timer);
        panel->MasterCombo = PanelOf(table.MasterCounter);
    }
    if (LevelUIManager* ui = table.LvlUIManager.get()) ui->ComboBarElement = PanelOf(table.Counter);

    On(screen, "Display/UndoElement/Content/UndoButton", table, &LevelManager::Undo);
    On(screen, "Display/AddCardElement/Add5CardButton", table, &LevelManager::AddFiveCards);
    On(screen, "Display/AddCardElement2/Add3CardButton", table, &LevelManager::AddThreeCards);
    On(screen, "Display/EndGameElement/EndGameButton", table, &LevelManager::EndGameClick);
    On(screen, "Display/Windows/LastChance/Watch", table, &LevelManager::AddCardVdieoWatch);
    On(screen, "Display/Windows/LastChance/Close", table, &LevelManager::AddCardVdieoClose);
    // Replay exists in two alternative rows, so the same handler is attached to both.
    On(screen, "EndGame/Frame/BotPlank/SingleReplay/Replay", table, &LevelManager::Replay);
    On(screen, "EndGame/Frame/BotPlank/ReplayAndNext/Replay", table, &LevelManager::Replay);
    On(screen, "EndGame/Frame/BotPlank/ReplayAndNext/Next", table, &LevelManager::Next);
    // The double-coins row: the video button is Next, the other declines as Replay does.
    On(screen, "EndGame/Frame/TestBotPlank/ReplayAndNextTest/Double", table, &LevelManager::Next);
    On(screen, "EndGame/Frame/TestBotPlank/ReplayAndNextTest/NoThanks", table, &LevelManager::Replay);
    On(screen, "EndGame/Frame/Exit/Button", table, &LevelManager::Quit);
}
