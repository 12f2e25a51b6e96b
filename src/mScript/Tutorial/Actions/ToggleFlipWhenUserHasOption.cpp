/*
 * Passes the scripted Toggle to the table's ToggleFlipWhenOption. This is a separate setting from
 * the _ableToFlip flag that ToggleFlipCardAction writes directly.
 */
#include "mScript/Tutorial/Actions/ToggleFlipWhenUserHasOption.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleFlipWhenUserHasOption::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    table->ToggleFlipWhenOption(Toggle);
}

void ToggleFlipWhenUserHasOption::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "Toggle", Toggle);
}
