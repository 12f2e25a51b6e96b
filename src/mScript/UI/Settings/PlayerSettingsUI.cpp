#include "mScript/UI/Settings/PlayerSettingsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"

PlayerSettingsUI* PlayerSettingsUI::Instance = nullptr;
std::string PlayerSettingsUI::portraitSprties = "portraits";

namespace {
engine::StaticReset::Registrar s_reset{[] { PlayerSettingsUI::ResetStatics(); }};
}

void PlayerSettingsUI::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate PlayerSettingsUI");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void PlayerSettingsUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerSettingsUI::ResetStatics() {
    Instance = nullptr;
}
