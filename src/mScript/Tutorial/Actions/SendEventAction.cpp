#include "mScript/Tutorial/Actions/SendEventAction.h"

#include <nlohmann/json.hpp>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void SendEventAction::Execute() {
    // Nothing: the event has no listener in this game.
}

void SendEventAction::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "EventName", EventName);
}
