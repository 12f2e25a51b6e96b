/*
 * Shows or hides a spotlight hole at the waste card's screen position; without a waste card the
 * step ends early.
 */
#include "mScript/Tutorial/Actions/ToggleHandCardHight.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleHandCardHight::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    Card* card = WasteCard();
    if (card == nullptr) return;
    // The number is fixed, so the on and off steps address the same hole whichever card is on top.
    ui->ShowHighLight(-1, ScreenPos(card), toggle, size.x, size.y);
}

void ToggleHandCardHight::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
    TutorialFields::Get(fields, "size", size);
}
