/*
 * Shows or hides a spotlight hole at a table card's screen position, with its measures taken from
 * the script.
 */
#include "mScript/Tutorial/Actions/ToggleCardHight.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleCardHight::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    Card* card = TableCard(id);
    if (card == nullptr) return;
    // The card's table id doubles as the hole's number, so several cards can be lit under
    // different numbers.
    ui->ShowHighLight(id, ScreenPos(card), toggle, size.x, size.y);
}

void ToggleCardHight::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
    TutorialFields::Get(fields, "id", id);
    TutorialFields::Get(fields, "size", size);
}
