/*
 * Assembles the level from separate templates and joins them by reference. Build instantiates the
 * camera, the table and the canvas, finds the LevelManager on the table and gives it the bar,
 * timer and effects; an optional screen template is then attached through LinkScreen. LinkScreen
 * fills the table's screen fields first, because BindButtons reads them to find the buttons.
 * Optional pieces that are absent become empty references, while a missing LevelManager ends the
 * build.
 */
#include "Scenes/LevelScene.h"

#include <string>

#include "Task/DailyTaskWindowInLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "mScript/Atlantis/AtlantisComboBar.h"
#include "mScript/Blackboard/EndLevelGraph.h"
#include "mScript/Card/CardTemplates.h"
#include "mScript/GamePlay/Effects/ComboEffectManager.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/EndgameHandCounter.h"
#include "mScript/GamePlay/GamePlayUI/GirlJump.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/GamePlay/GamePlayUI/myCoinBlast.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/Level/BounceCardManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/SFX/Lensbrightness.h"

void LevelScene::RegisterTemplates() {
    CardTemplates::Register();
}

namespace {

// A null root or an absent component gives an empty reference, so callers can assign the result
// directly and test it where it is used.
template <class T>
engine::Ref<T> FindIn(engine::GameObject* root) {
    return engine::Ref<T>(root ? root->GetComponentInChildren<T>(true) : nullptr);
}

// The path is relative to the component's own object, and an empty path means that object itself.
// The button must sit exactly on the object found; its children are not searched.
engine::Button* ButtonAt(engine::Component* from, std::string_view path) {
    if (from == nullptr) return nullptr;
    engine::Transform* t = path.empty() ? from->transform() : from->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

// A null button is ignored without a message, so a screen that lacks an optional button still gets
// the rest connected.
void Bind(engine::Button* button, LevelManager& table, void (LevelManager::*method)()) {
    if (button != nullptr) button->onClick.Add(&table, method);
}

// The screen's buttons that play the table; the screen and the table are templates of their own.
void BindButtons(LevelManager& table, engine::GameObject* screen) {
    (void)screen;
    // Comes from LinkScreen and is empty when the screen has no LevelUIManager; the end panel
    // further down is bound even then.
    LevelUIManager* ui = table.LvlUIManager.get();
    if (ui != nullptr) {
        Bind(ui->UndoButton.get(), table, &LevelManager::Undo);
        Bind(ui->Add5CardButton.get(), table, &LevelManager::AddFiveCards);
        Bind(ui->Add3CardButton.get(), table, &LevelManager::AddThreeCards);
        Bind(ButtonAt(ui->EndGameElement.get(), "EndGameButton"), table, &LevelManager::EndGameClick);
        Bind(ui->CardCaseButton.get(), table, &LevelManager::CardCase);
        if (engine::UIPanel* offer = ui->addCardVdieoElement.get()) {
            engine::Button* watch = ButtonAt(offer, "Watch");
            engine::Button* close = ButtonAt(offer, "Close");
            // Both buttons are looked up before either is bound, so the window ends up with two
            // handlers or none, never half connected.
            if (watch != nullptr && close != nullptr) {
                Bind(watch, table, &LevelManager::AddCardVdieoWatch);
                Bind(close, table, &LevelManager::AddCardVdieoClose);
            } else {
                // A last-chance window without its two choices could never be left: End Game ends
                // the level instead.
                engine::Log::Warning("The level screen's last-chance window has no Watch and Close buttons");
                ui->addCardVdieoElement.reset();
            }
        }
    }
    if (EndGamePanel* panel = table.EndGamePanel.get()) {
        Bind(panel->NextButton.get(), table, &LevelManager::Next);
        // The panel has one row with Replay alone and one with Replay and Next. Each has its own
        // Replay button, and both need the handler.
        for (const char* replay :
             {"Frame/BotPlank/SingleReplay/Replay", "Frame/BotPlank/ReplayAndNext/Replay"})
            Bind(ButtonAt(panel, replay), table, &LevelManager::Replay);
        Bind(ButtonAt(panel, "Frame/Exit/Button"), table, &LevelManager::Quit);
        // The double-coins layout: the double is Next, its skip is Replay.
        Bind(ButtonAt(panel, "Frame/TestBotPlank/ReplayAndNextTest/Double"), table, &LevelManager::Next);
        Bind(ButtonAt(panel, "Frame/TestBotPlank/ReplayAndNextTest/NoThanks"), table, &LevelManager::Replay);
    }
    // The interface is tested again because the end panel block above runs without it.
    if (ui != nullptr && ui->GuideAsk) {
        Bind(ButtonAt(ui->GuideAsk.get(), "Yes"), table, &LevelManager::GuideAskYes);
        Bind(ButtonAt(ui->GuideAsk.get(), "No"), table, &LevelManager::GuideAskNo);
    }
}

// The level screen's pieces the table holds.
void LinkScreen(LevelManager& table, engine::GameObject* screen) {
    // The screen must not be null, since it is dereferenced below; Build checks it before calling.
    // Each lookup overwrites the table's field, so a piece the screen lacks leaves that field
    // empty.
    table.LvlUIManager = FindIn<LevelUIManager>(screen);
    table.EndGamePanel = FindIn<EndGamePanel>(screen);
    table.totemButton = FindIn<TotemButton>(screen);
    // The link goes both ways: the table holds the button, and the button needs the table to act
    // on.
    if (TotemButton* totem = table.totemButton.get())
        totem->LevelManagerRef = engine::Ref<LevelManager>(&table);
    table.girlJump = FindIn<GirlJump>(screen);
    table.brightnessAdjust = FindIn<Lensbrightness>(screen);
    table.dailyTaskWindow = FindIn<DailyTaskWindowInLevel>(screen);
    // Emptied first so that the list holds this screen's counters alone and not entries set
    // earlier.
    table.EndGameHandCount.clear();
    for (EndgameHandCounter* counter : screen->GetComponentsInChildren<EndgameHandCounter>(true))
        table.EndGameHandCount.emplace_back(counter);
    if (EndLevelGraph* graph = screen->GetComponentInChildren<EndLevelGraph>(true)) {
        graph->levelManager = engine::Ref<LevelManager>(&table);
        // Depends on the panel lookup above. When no panel was found, the graph keeps whatever its
        // template gave it.
        if (table.EndGamePanel) graph->endGamePanel = table.EndGamePanel;
    }
    // Has to stay last, as it works from the references assigned above.
    BindButtons(table, screen);
}

}  // namespace

void LevelScene::Build() {
    engine::Templates::Instantiate("levelcamera");
    engine::GameObject* tableObject = engine::Templates::Instantiate("leveltable");
    engine::GameObject* canvas = engine::Templates::Instantiate("leveltablecanvas");
    LevelManager* table = tableObject ? tableObject->GetComponent<LevelManager>() : nullptr;
    // Everything below is stored in or linked to the LevelManager, so without it there is nothing
    // to wire and the build stops with an error.
    if (table == nullptr) {
        engine::Log::Error("The level scene has no table");
        return;
    }
    // The bar and the timer sit on their own canvas; the bar's effects live with the table.
    table->Counter = FindIn<ComboCounter>(canvas);
    table->Timer = FindIn<InGameTimer>(canvas);
    table->MasterCounter = FindIn<MasterCombo>(canvas);
    table->AtlantisComboBar = FindIn<AtlantisComboBar>(canvas);
    // Searched under the table and not the canvas. It may be null, in which case the bars get an
    // empty reference and the coin bursts are skipped.
    ComboEffectManager* effects = FindIn<ComboEffectManager>(tableObject).get();
    if (ComboCounter* counter = table->Counter.get())
        counter->CEManager = engine::Ref<ComboEffectManager>(effects);
    if (AtlantisComboBar* bar = table->AtlantisComboBar.get()) {
        bar->CEManager = engine::Ref<ComboEffectManager>(effects);
        bar->levelManager = engine::Ref<LevelManager>(table);
    }
    // A tier's coins burst from its marker on the bar.
    if (effects != nullptr && canvas != nullptr) {
        // Clearing first keeps the index equal to the tier.
        effects->myCoinBlasts.clear();
        for (int tier = 0; tier < 3; ++tier) {
            engine::Transform* at = canvas->transform()->Find("ComboBar/CoinBlast" + std::to_string(tier));
            // A missing marker still adds an empty entry. Without "CoinBlast1" the list is tier 0,
            // empty, tier 2, so tier 2 keeps index 2.
            effects->myCoinBlasts.emplace_back(at ? at->gameObject()->GetComponent<myCoinBlast>() : nullptr);
        }
    }
    // The screen is optional: without its template the table is still built, only with no screen
    // references or button handlers from here.
    if (engine::Templates::Has(kScreenTemplate))
        if (engine::GameObject* screen = engine::Templates::Instantiate(kScreenTemplate)) {
            LinkScreen(*table, screen);
            // The bursts fly to the screen's coin counter.
            if (effects != nullptr)
                effects->myCoinBlastsEndPos =
                    engine::Ref<engine::Transform>(screen->transform()->Find("CoinTarget"));
        }
}
