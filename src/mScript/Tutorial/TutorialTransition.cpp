/*
 * Stores the level manager at Init and reaches its UI manager through that reference on demand,
 * giving null while no manager is set.
 */
#include "mScript/Tutorial/TutorialTransition.h"

#include <nlohmann/json.hpp>

#include "mScript/Level/LevelManager.h"

void TutorialTransition::Init(LevelManager* levelManager) {
    LevelManagerRef = engine::Ref<LevelManager>(levelManager);
}

void TutorialTransition::Read(const nlohmann::json& fields) {
    (void)fields;
}

LevelUIManager* TutorialTransition::Display() const {
    LevelManager* table = Table();
    return table ? table->LvlUIManager.get() : nullptr;
}
