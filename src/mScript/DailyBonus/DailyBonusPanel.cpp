#include "mScript/DailyBonus/DailyBonusPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/DResourceManager.h"

DailyBonusPanel* DailyBonusPanel::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { DailyBonusPanel::ResetStatics(); }};
}

void DailyBonusPanel::ResetStatics() {
    Instance = nullptr;
    s_signButton = false;
}

void DailyBonusPanel::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate DailyBonusPanel");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void DailyBonusPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DailyBonusPanel::Show() {
    _shown = true;
    gameObject()->SetActive(true);
}

void DailyBonusPanel::CreateSignInPage(std::function<void()> onConfirm) {
    if (DUtility::DResourceManager::Instance != nullptr) {
        DUtility::DResourceManager::Instance->CreateDailySignInPage(std::move(onConfirm));
        return;
    }
    if (onConfirm) onConfirm();
}

VI_TEMPLATE_COMPONENT(DailyBonusPanel, (void)f);
