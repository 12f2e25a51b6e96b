#include "mScript/DownloadManage/DownloadInfoButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/DownloadManage/DownloadPanel.h"

DownloadInfoButton* DownloadInfoButton::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { DownloadInfoButton::ResetStatics(); }};
}

void DownloadInfoButton::ResetStatics() {
    Instance = nullptr;
}

void DownloadInfoButton::Awake() {
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    shown = false;
}

void DownloadInfoButton::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DownloadInfoButton::Show(bool b, bool reset) {
    shown = b;
    if (reset) {
        logos = {false, false};
        progressSprite = 0;
        progressImage = 0.0f;
    }
}

void DownloadInfoButton::OnClick() {
    DownloadPanel* panel = DownloadPanel::Instance;
    DownloadManage* manage = DownloadManage::Instance;
    if (panel == nullptr) return;
    if (manage == nullptr || !manage->IsPriorityTask()) {
        panel->ShowIslandReady(true, true);
    } else if (erro) {
        panel->ShowDownloadFaied(true, true);
    } else {
        panel->ShowDownLoading(true, true);
    }
}

void DownloadInfoButton::Update() {
    DownloadManage* manage = DownloadManage::Instance;
    if (manage != nullptr && manage->IsPriorityTask()) {
        if (manage->IsPriorityTaskErro()) {
            if (!erro) {
                erro = true;
                progressSprite = 1;
                logos[1] = true;
            }
            return;
        }
        if (erro) {
            erro = false;
            logos[1] = false;
            progressSprite = 0;
        }
        progressImage = manage->priorityTaskProgress();
        return;
    }
    if (!logos[0]) {
        logos[0] = true;
        progressImage = 1.0f;
    }
}
