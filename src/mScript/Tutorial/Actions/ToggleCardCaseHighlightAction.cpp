/*
 * Switches the card-case highlight and moves a card lying in the case to the matching sorting
 * layer. The two parts are separate: the layer changes even when there is no level UI.
 */
#include "mScript/Tutorial/Actions/ToggleCardCaseHighlightAction.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "mScript/Card/Card.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleCardCaseHighlightAction::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    if (LevelUIManager* ui = Display()) ui->ToggleCardCaseHighlight(toggle, true);
    if (Card* resting = table->CardCaseTemp.get()) {
        // Switching off sends the sprites to Default, not to a layer remembered from before.
        for (auto* r : resting->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            r->SetSortingLayerName(toggle ? "Foreground" : "Default");
    }
}

void ToggleCardCaseHighlightAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
}
