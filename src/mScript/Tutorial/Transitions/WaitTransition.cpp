/*
 * Adds up frame time on each poll and passes once the sum reaches the authored wait.
 */
#include "mScript/Tutorial/Transitions/WaitTransition.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void WaitTransition::Init(LevelManager* levelManager) {
    TutorialTransition::Init(levelManager);
    _startTime = 0.0f;
}

bool WaitTransition::Check() {
    // Holds elapsed time: four polls of 0.25 satisfy a WaitTime of 1.
    _startTime += engine::Time::deltaTime();
    return WaitTime <= _startTime;
}

void WaitTransition::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "WaitTime", WaitTime);
}
