/*
 * Sets the table's _freeUndo from the script. Running the step twice with the same value leaves
 * the same flag; without a table it does nothing.
 */
#include "mScript/Tutorial/Actions/ToggleFreeUndoAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleFreeUndoAction::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    table->_freeUndo = OnOff;
}

void ToggleFreeUndoAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "OnOff", OnOff);
}
