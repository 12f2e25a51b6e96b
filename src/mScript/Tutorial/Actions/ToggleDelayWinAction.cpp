/*
 * Writes the scripted OnOff into the table's _delayWin. The step does not clear the flag itself;
 * switching it off takes another write.
 */
#include "mScript/Tutorial/Actions/ToggleDelayWinAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleDelayWinAction::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    table->_delayWin = OnOff;
}

void ToggleDelayWinAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "OnOff", OnOff);
}
