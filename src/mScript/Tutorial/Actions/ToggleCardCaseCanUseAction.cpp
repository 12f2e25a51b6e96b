/*
 * Copies the scripted toggle into the table's CardCaseCanUse. The step only writes the flag, which
 * keeps its value after the step has ended.
 */
#include "mScript/Tutorial/Actions/ToggleCardCaseCanUseAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleCardCaseCanUseAction::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    table->CardCaseCanUse = toggle;
}

void ToggleCardCaseCanUseAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
}
