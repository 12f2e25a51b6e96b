/*
 * Starts or stops the level timer's counting as scripted. The table and its Timer are checked
 * separately, and if either is missing the step does nothing.
 */
#include "mScript/Tutorial/Actions/ToggleTimerAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleTimerAction::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    if (table->Timer) table->Timer->ToggleCounting(OnOff);
}

void ToggleTimerAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "OnOff", OnOff);
}
