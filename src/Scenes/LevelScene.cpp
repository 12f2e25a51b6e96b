#include "Scenes/LevelScene.h"

#include "Task/DailyTaskWindowInLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/util/Log.h"
#include "mScript/Blackboard/EndLevelGraph.h"
#include "mScript/Card/CardTemplates.h"
#include "mScript/GamePlay/Effects/ComboEffectManager.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/EndgameHandCounter.h"
#include "mScript/GamePlay/GamePlayUI/GirlJump.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/SFX/Lensbrightness.h"

void LevelScene::RegisterTemplates() {
    CardTemplates::Register();
}

namespace {

template <class T>
engine::Ref<T> FindIn(engine::GameObject* root) {
    return engine::Ref<T>(root ? root->GetComponentInChildren<T>(true) : nullptr);
}

// The level screen's pieces the table holds.
void LinkScreen(LevelManager& table, engine::GameObject* screen) {
    table.LvlUIManager = FindIn<LevelUIManager>(screen);
    table.EndGamePanel = FindIn<EndGamePanel>(screen);
    table.totemButton = FindIn<TotemButton>(screen);
    table.girlJump = FindIn<GirlJump>(screen);
    table.brightnessAdjust = FindIn<Lensbrightness>(screen);
    table.dailyTaskWindow = FindIn<DailyTaskWindowInLevel>(screen);
    table.EndGameHandCount.clear();
    for (EndgameHandCounter* counter : screen->GetComponentsInChildren<EndgameHandCounter>(true))
        table.EndGameHandCount.emplace_back(counter);
    if (EndLevelGraph* graph = screen->GetComponentInChildren<EndLevelGraph>(true)) {
        graph->levelManager = engine::Ref<LevelManager>(&table);
        if (table.EndGamePanel) graph->endGamePanel = table.EndGamePanel;
    }
}

}  // namespace

void LevelScene::Build() {
    engine::Templates::Instantiate("levelcamera");
    engine::GameObject* tableObject = engine::Templates::Instantiate("leveltable");
    engine::GameObject* canvas = engine::Templates::Instantiate("leveltablecanvas");
    LevelManager* table = tableObject ? tableObject->GetComponent<LevelManager>() : nullptr;
    if (table == nullptr) {
        engine::Log::Error("The level scene has no table");
        return;
    }
    // The bar and the timer sit on their own canvas; the bar's effects live with the table.
    table->Counter = FindIn<ComboCounter>(canvas);
    table->Timer = FindIn<InGameTimer>(canvas);
    if (ComboCounter* counter = table->Counter.get())
        counter->CEManager = FindIn<ComboEffectManager>(tableObject);
    if (engine::Templates::Has(kScreenTemplate))
        if (engine::GameObject* screen = engine::Templates::Instantiate(kScreenTemplate))
            LinkScreen(*table, screen);
}
