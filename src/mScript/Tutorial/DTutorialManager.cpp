#include "mScript/Tutorial/DTutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"

LevelUIManager* DTutorialManager::Display() const {
    return TableLink::Display(LevelManagerRef.get());
}

void DTutorialManager::Init(LevelManager* levelManager) {
    LevelManagerRef = TableLink::RefOf(levelManager);
    TableLink::OnGameQuit(levelManager, this, [this] { OnQuit(); });
}

void DTutorialManager::StartTutorial(float waitSec) {
    StartRoutine(StartCo(waitSec));
}

// The script's states come with the tutorial engine; until then a tutorial ends as soon as it
// has begun.
engine::Routine DTutorialManager::StartCo(float waitSec) {
    co_await engine::Wait::Seconds(waitSec);
    auto waste = [this] { return TableLink::WasteHasTopCard(LevelManagerRef.get()); };
    co_await engine::Wait::Until(waste);
    if (stop) co_return;
    TableLink::EndTutorial(LevelManagerRef.get());
}

void DTutorialManager::QuitTuorial() {
    LevelManager* table = LevelManagerRef.get();
    TableLink::EndTutorial(table);
    LevelUIManager* ui = Display();
    if (ui) {
        ui->TurnOffHighlight();
        ui->ToggleBlockUserAction(true);
        ui->HideTutorialMessage();
    }
    TableLink::ToggleCardHint(table, false, true);
    if (ui) ui->ToggleBlockUserAction(true);
    TableLink::SetTimerCounting(table, true);
    if (ui) {
        if (ui->ScreenButton) ui->ScreenButton->gameObject()->SetActive(false);
        ui->HideAllArrows();
        ui->ToggleDarkMaskedClick({0.0f, 0.0f, 0.0f}, false, nullptr);
        const SceneTransitor* transitor = SceneTransitor::Instance();
        const LevelInfo* level = transitor ? transitor->CurrentLevelInfo : nullptr;
        if (level && !ui->ShowWild && level->ShowWild) ui->ToggleWildCardElement(true);
        if (level && !ui->ShowLightning && level->ShowLightning) ui->ToggleLightningCardElement(true);
        PersistentData* progress = PersistentData::Instance();
        if (ui->ItemElement && !ui->ItemElement->IsVisible() && progress && progress->IsPlayed10()) {
            engine::Ref<LevelManager> ref = LevelManagerRef;
            ui->ItemElement->onShown.Add(this, [ref] { TableLink::CheckItemHint(ref.get()); });
            ui->ToggleItemElement(true);
        }
        if (!ui->ShowUndo || TableLink::FreeUndo(table)) {
            TableLink::SetFreeUndo(table, false);
            ui->ShowUndo = true;
            if (TableLink::CommandListsCout(table) > 0) ui->ToggleUndoButton(true, false);
        }
    }
    TableLink::PutBackTutorialShots(table);
    if (ui && TableLink::StockCount(table) == 0) {
        PlayerStatusData* status = PlayerStatusData::Instance;
        if (status && status->AddCardTimes == 0 && !TableLink::GameLost(table) &&
            !TableLink::GameWon(table) && !TableLink::AnyCardPlaysOnWaste(table))
            ui->ShowAddCardsTutorial();
        ui->ToggleAddCard(true, !TableLink::Added3AddCards(table));
        ui->ToggleEndGame(true);
    }
    if (ui && ui->SkipBtn) ui->SkipBtn->SetActive(false);
}

void DTutorialManager::OnQuit() {
    if (LevelUIManager* ui = Display()) {
        ui->TurnOffHighlight();
        ui->ToggleBlockUserAction(true);
        if (ui->SkipBtn) ui->SkipBtn->SetActive(false);
    }
}
