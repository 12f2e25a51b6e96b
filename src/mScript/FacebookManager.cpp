#include "mScript/FacebookManager.h"

#include "engine/core/StaticReset.h"

std::string FacebookManager::FBSprite;

namespace {
engine::StaticReset::Registrar s_reset{[] { FacebookManager::ResetStatics(); }};
}

void FacebookManager::ResetStatics() {
    FBSprite.clear();
}
