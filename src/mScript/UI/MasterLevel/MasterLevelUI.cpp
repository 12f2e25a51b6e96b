#include "mScript/UI/MasterLevel/MasterLevelUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"

MasterLevelUI* MasterLevelUI::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { MasterLevelUI::ResetStatics(); }};
}

void MasterLevelUI::ResetStatics() {
    Instance = nullptr;
}

void MasterLevelUI::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate MasterLevelUI");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void MasterLevelUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MasterLevelUI::OpenMasterLevelWindowWithAction(std::function<void()> onClose) {
    ++_opened;
    if (onClose) onClose();
}

void MasterLevelUI::OpenMasterLevelWindow(bool fromLevel) {
    (void)fromLevel;
    ++_opened;
}

VI_TEMPLATE_COMPONENT(MasterLevelUI, f.Field("NewStartingLevel", &MasterLevelUI::NewStartingLevel);
                      f.Ref("MasterLevelUIButton", &MasterLevelUI::MasterLevelUIButton););
