/*
 * Stores the scripted OnOff in the table's _ableToFlip, where true permits drawing. The former
 * value is overwritten, not saved for a later step.
 */
#include "mScript/Tutorial/Actions/ToggleFlipCardAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleFlipCardAction::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    table->_ableToFlip = OnOff;
}

void ToggleFlipCardAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "OnOff", OnOff);
}
