/*
 * Turns the table's card hints on or off as scripted. The second argument is fixed at true, so a
 * script chooses only the first.
 */
#include "mScript/Tutorial/Actions/ToggleCardHintAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleCardHintAction::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    table->ToggleCardHint(OnOff, true);
}

void ToggleCardHintAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "OnOff", OnOff);
}
