#include "mScript/Level/AreaManager.h"

#include "engine/core/StaticReset.h"

AreaManager* AreaManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { AreaManager::ResetStatics(); }};
}

void AreaManager::Awake() {
    Instance = this;
}

void AreaManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AreaManager::ResetStatics() {
    Instance = nullptr;
}
