#include "mScript/UI/Settings/PortraitManager.h"

#include "engine/core/StaticReset.h"

PortraitManager* PortraitManager::instance = nullptr;

namespace {
const bool kRegistered = (engine::StaticReset::Register(&PortraitManager::ResetStatics), true);
}

void PortraitManager::ResetStatics() {
    instance = nullptr;
}

void PortraitManager::Awake() {
    instance = this;
}

void PortraitManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
