/*
 * Runs a tutorial as a straight list of states. Entering a state binds its transitions and actions
 * to the table and executes the actions; Update then polls the transitions and moves on to the
 * next index when they pass. Init must come before StartTutorial, because it decides whether there
 * is a usable script. Running out of states, having no script and skipping all report the end to
 * the table through EndTutorialOnce, while a quit of the level only clears the state and tidies
 * the screen.
 */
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
#include "mScript/Tutorial/TutorialScript.h"

LevelUIManager* DTutorialManager::Display() const {
    return TableLink::Display(LevelManagerRef.get());
}

void DTutorialManager::Init(LevelManager* levelManager) {
    LevelManagerRef = TableLink::RefOf(levelManager);
    TableLink::OnGameQuit(levelManager, this, [this] { OnQuit(); });
    // States set beforehand win over the named script.
    if (TutorialData.TutorialStates.empty() && !TutorialData.name.empty())
        TutorialScript::Load(TutorialData.name, TutorialData);
    _usable = !TutorialData.TutorialStates.empty();
}

void DTutorialManager::StartTutorial(float waitSec) {
    // No usable script: the level goes on as after its tutorial.
    if (!_usable) {
        EndTutorialOnce();
        return;
    }
    _start = StartRoutine(StartCo(waitSec));
}

engine::Routine DTutorialManager::StartCo(float waitSec) {
    co_await engine::Wait::Seconds(waitSec);
    auto waste = [this] { return TableLink::WasteHasTopCard(LevelManagerRef.get()); };
    co_await engine::Wait::Until(waste);
    // The tutorial may have been ended during the waits above, and then no state may be entered.
    if (_ended) co_return;
    CurrentStateIndex = 0;
    CurrentState = TutorialData.TutorialStates.front();
    EnterState();
}

void DTutorialManager::EnterState() {
    // An action may end the tutorial and clear CurrentState. The copy lets the last line tell
    // whether the state entered here is still the current one.
    std::shared_ptr<TutorialState> state = CurrentState;
    InitCurrentState();
    ExecuteCurrentState();
    // A final state: the tutorial rests after its actions.
    if (state && !state->hasTransitions && CurrentState == state) CurrentState.reset();
}

// Runs before the actions execute, so that transitions listening for an event are already
// subscribed if an action raises it.
void DTutorialManager::InitCurrentState() {
    if (!CurrentState) return;
    LevelManager* table = LevelManagerRef.get();
    for (const auto& action : CurrentState->TutorialActions)
        if (action) action->LevelmanagerRef = LevelManagerRef;
    for (const auto& transition : CurrentState->TutorialTransitions)
        if (transition) transition->Init(table);
}

void DTutorialManager::ExecuteCurrentState() {
    if (stop || !CurrentState) return;
    // A step may end the tutorial (a win, a skip): the list is held by this copy.
    std::shared_ptr<TutorialState> state = CurrentState;
    for (const auto& action : state->TutorialActions)
        if (action) action->Execute();
}

void DTutorialManager::Update() {
    if (stop || !CurrentState) return;
    std::shared_ptr<TutorialState> state = CurrentState;
    const auto& transitions = state->TutorialTransitions;
    if (state->AndOrOr == Option::AND) {
        // Checking stops at the first transition that fails, so later ones are not asked in that
        // frame. An empty slot counts as failed here and holds the state, whereas the OR loop
        // below passes over it.
        for (const auto& t : transitions)
            if (!t || !t->Check()) return;
        // The reset must precede the move: it works on CurrentState, which TransitNextState
        // replaces.
        ResetAllTransition();
        TransitNextState();
        return;
    }
    for (const auto& t : transitions) {
        if (t && t->Check()) {
            ResetAllTransition();
            TransitNextState();
            return;
        }
    }
}

void DTutorialManager::ResetAllTransition() {
    if (!CurrentState) return;
    for (const auto& t : CurrentState->TutorialTransitions)
        if (t) t->Reset();
}

void DTutorialManager::TransitNextState() {
    ++CurrentStateIndex;
    const auto& states = TutorialData.TutorialStates;
    // With three states, leaving index 2 makes the index 3, which is past the end and finishes the
    // tutorial.
    if (CurrentStateIndex < static_cast<int>(states.size())) {
        CurrentState = states[static_cast<std::size_t>(CurrentStateIndex)];
        EnterState();
        return;
    }
    CurrentState.reset();
    EndTutorialOnce();
}

void DTutorialManager::EndTutorialOnce() {
    if (_ended) return;
    // Set before the table is told, so a call that comes back here from EndTutorial returns at
    // once.
    _ended = true;
    TableLink::EndTutorial(LevelManagerRef.get());
}

void DTutorialManager::QuitTuorial() {
    LevelManager* table = LevelManagerRef.get();
    // Skip while the start routine still waits: it never enters a state.
    StopRoutine(_start);
    EndTutorialOnce();
    CurrentState.reset();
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
        // Elements the script has not yet brought in are shown now, provided the level has them.
        if (level && !ui->ShowWild && level->ShowWild) ui->ToggleWildCardElement(true);
        if (level && !ui->ShowLightning && level->ShowLightning) ui->ToggleLightningCardElement(true);
        PersistentData* progress = PersistentData::Instance();
        if (ui->ItemElement && !ui->ItemElement->IsVisible() && progress && progress->IsPlayed10()) {
            engine::Ref<LevelManager> ref = LevelManagerRef;
            // Added before the element is toggled, so that the showing itself is heard. The lambda
            // holds a reference to the table and looks it up only when it runs.
            ui->ItemElement->onShown.Add(this, [ref] { TableLink::CheckItemHint(ref.get()); });
            ui->ToggleItemElement(true);
        }
        // Undo given free by the tutorial goes back to normal here, as does an undo not yet shown.
        // The button itself appears only if there is a command to take back.
        if (!ui->ShowUndo || TableLink::FreeUndo(table)) {
            TableLink::SetFreeUndo(table, false);
            ui->ShowUndo = true;
            if (TableLink::CommandListsCout(table) > 0) ui->ToggleUndoButton(true, false);
        }
    }
    TableLink::PutBackTutorialShots(table);
    if (ui && TableLink::StockCount(table) == 0) {
        PlayerStatusData* status = PlayerStatusData::Instance;
        // The add-cards tutorial needs an undecided game, no card that plays on the waste and a
        // player who has never added cards. The two buttons below appear whenever the stock is
        // empty.
        if (status && status->AddCardTimes == 0 && !TableLink::GameLost(table) &&
            !TableLink::GameWon(table) && !TableLink::AnyCardPlaysOnWaste(table))
            ui->ShowAddCardsTutorial();
        ui->ToggleAddCard(true, !TableLink::Added3AddCards(table));
        ui->ToggleEndGame(true);
    }
    if (ui && ui->SkipBtn) ui->SkipBtn->SetActive(false);
}

void DTutorialManager::OnQuit() {
    CurrentState.reset();
    if (LevelUIManager* ui = Display()) {
        ui->TurnOffHighlight();
        ui->ToggleBlockUserAction(true);
        if (ui->SkipBtn) ui->SkipBtn->SetActive(false);
    }
}
