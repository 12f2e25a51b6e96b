#include "mScript/Level/WorldManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"

WorldManager* WorldManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { WorldManager::ResetStatics(); }};
}

void WorldManager::Awake() {
    if (Instance == nullptr) Instance = this;
    // Once made, the overview survives scene changes.
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void WorldManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WorldManager::Show() {
    _shown = true;
}

void WorldManager::ResetStatics() {
    Instance = nullptr;
}
