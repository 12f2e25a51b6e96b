/*
 * Finds a table card by id and has the level UI show or hide an arrow at the card's screen
 * position, using the scripted distance and angle.
 */
#include "mScript/Tutorial/Actions/ToggleCardCardArrows.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleCardCardArrows::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    Card* card = TableCard(id);
    if (card == nullptr) return;
    // The id that found the card is also passed on as the arrow's number.
    ui->ShowArrows(id, ScreenPos(card), toggle, distance, angle);
}

void ToggleCardCardArrows::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
    TutorialFields::Get(fields, "id", id);
    TutorialFields::Get(fields, "distance", distance);
    TutorialFields::Get(fields, "angle", angle);
}
