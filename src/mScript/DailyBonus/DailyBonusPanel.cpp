#include "mScript/DailyBonus/DailyBonusPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/DailyBonus/VideoBonus.h"
#include "mScript/DailyBonus/VideoBonusColum.h"
#include "mScript/PlayerData/PlayerStatusData.h"

DailyBonusPanel* DailyBonusPanel::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { DailyBonusPanel::ResetStatics(); }};
}

void DailyBonusPanel::ResetStatics() {
    Instance = nullptr;
    s_signButton = false;
    s_lifted = false;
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
    if (PlayerStatusData* status = PlayerStatusData::Instance) status->Recorder.UpdateTokens();
    if (engine::UIPanel* p = PanelElement.get()) p->Show();
    if (engine::UIPanel* d = DarkScreenElement.get()) d->Show();
}

void DailyBonusPanel::Hide() {
    _shown = false;
    if (engine::UIPanel* p = PanelElement.get()) p->Hide();
    if (engine::UIPanel* d = DarkScreenElement.get()) d->Hide();
}

void DailyBonusPanel::ShowNotCoinWindow(bool b) {
    if (b) {
        if (!NotCoinWindow) return;
        if (engine::UIPanel* d = DarkScreenElement.get()) d->Show();
        NotCoinWindow->Show();
        return;
    }
    if (engine::UIPanel* d = DarkScreenElement.get()) d->Hide();
    if (engine::UIPanel* w = NotCoinWindow.get()) w->Hide();
    OnNotCoinWindowHidden.Invoke();
}

void DailyBonusPanel::CreateSignInPage(std::function<void()> onConfirm) {
    if (DUtility::DResourceManager::Instance != nullptr) {
        DUtility::DResourceManager::Instance->CreateDailySignInPage(std::move(onConfirm));
        return;
    }
    if (onConfirm) onConfirm();
}

void DailyBonusPanel::ShowNoVideoNotice() {
    engine::Log::Info("No video is ready");
}

VI_TEMPLATE_COMPONENT(DailyBonusPanel, f.Ref("VideoColumn", &DailyBonusPanel::VideoColumn);
                      f.Ref("VideoBonusColum", &DailyBonusPanel::VideoBonusColum);
                      f.Ref("NotCoinWindow", &DailyBonusPanel::NotCoinWindow);
                      f.Ref("PanelElement", &DailyBonusPanel::PanelElement);
                      f.Ref("DarkScreenElement", &DailyBonusPanel::DarkScreenElement);
                      f.Method("Show", &DailyBonusPanel::Show); f.Method("Hide", &DailyBonusPanel::Hide););
