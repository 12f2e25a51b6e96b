#include "InBox/InBoxManager.h"

#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"

InBoxManager* InBoxManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { InBoxManager::ResetStatics(); }};
}

void InBoxManager::ResetStatics() {
    Instance = nullptr;
}

void InBoxManager::Awake() {
    if (Instance == nullptr) Instance = this;
}

void InBoxManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InBoxManager::ToggleInboxButton(bool toggle) {
    if (InboxButton) InboxButton->SetActive(toggle);
}

VI_TEMPLATE_COMPONENT(InBoxManager, f.Ref("InboxButton", &InBoxManager::InboxButton););
