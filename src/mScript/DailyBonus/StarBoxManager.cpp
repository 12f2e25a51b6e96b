#include "mScript/DailyBonus/StarBoxManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "mScript/PlayerData/PlayerStatusData.h"

StarBoxManager* StarBoxManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { StarBoxManager::ResetStatics(); }};
}

void StarBoxManager::ResetStatics() {
    Instance = nullptr;
}

void StarBoxManager::Awake() {
    if (Instance == nullptr) Instance = this;
}

void StarBoxManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void StarBoxManager::SetBg() {
    _buttonShown = !isHide;
}

void StarBoxManager::StarFlyFrom(engine::Vector3 position) {
    (void)position;
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    status->CollectStarNum += status->NewStarNum;
    status->NewStarNum = 0;
    SetBg();
}

void StarBoxManager::OpenStarBoxWindowWithAction(std::function<void()> onClose) {
    ++_opened;
    if (onClose) onClose();
}

VI_TEMPLATE_COMPONENT(StarBoxManager, f.Field("NeedStarNum", &StarBoxManager::NeedStarNum);
                      f.Ref("FullBg", &StarBoxManager::FullBg);
                      f.Ref("StarBoxWindow", &StarBoxManager::StarBoxWindow);
                      f.Ref("TipsWindow", &StarBoxManager::TipsWindow););
