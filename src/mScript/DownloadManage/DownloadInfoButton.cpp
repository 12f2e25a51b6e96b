/*
 * Mirrors the priority download on a ring and two marks. On each Update, Follow turns the state of
 * DownloadManage into plain fields and ApplyView copies those fields to the widgets, so logic and
 * display stay apart and the fields work with an empty view. OnClick chooses the window to reopen
 * from the same state.
 */
#include "mScript/DownloadManage/DownloadInfoButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/DownloadManage/DownloadPanel.h"

DownloadInfoButton* DownloadInfoButton::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { DownloadInfoButton::ResetStatics(); }};

VI_TEMPLATE_COMPONENT(DownloadInfoButton, using B = DownloadInfoButton; f.Field(
    "button", [](B& b) -> auto& { return b.view.button; });
                      f.Field(
                          "progressImage", [](B& b) -> auto& { return b.view.progressImage; });
                      f.Field(
                          "progressSprites", [](B& b) -> auto& { return b.view.progressSprites; });
                      f.Field(
                          "logos", [](B& b) -> auto& { return b.view.logos; });
                      f.Method("OnClick", &B::OnClick));
}  // namespace

void DownloadInfoButton::ResetStatics() {
    Instance = nullptr;
}

void DownloadInfoButton::Awake() {
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // Starts hidden and stays so until Show is called with true.
    shown = false;
    if (view.button) view.button->SetActive(false);
    ApplyView();
}

void DownloadInfoButton::OnDestroy() {
    // A newer button may have taken over Instance, and destroying the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void DownloadInfoButton::Show(bool b, bool reset) {
    shown = b;
    // Clears the marks and the ring for a new download. Without reset, the done mark of an earlier
    // download stays on.
    if (reset) {
        logos = {false, false};
        progressSprite = 0;
        progressImage = 0.0f;
    }
    if (view.button) view.button->SetActive(b);
    ApplyView();
}

void DownloadInfoButton::ApplyView() {
    if (engine::Image* ring = view.progressImage.get()) {
        ring->SetFillAmount(progressImage);
        // Any value but 1 selects the normal sprite, which keeps the index inside the two-element
        // array. A null sprite leaves the ring's present one.
        if (const engine::Sprite* s = view.progressSprites[progressSprite == 1 ? 1 : 0]) ring->SetSprite(s);
    }
    for (std::size_t i = 0; i < logos.size(); ++i)
        if (view.logos[i]) view.logos[i]->SetActive(logos[i]);
}

void DownloadInfoButton::OnClick() {
    DownloadPanel* panel = DownloadPanel::Instance;
    DownloadManage* manage = DownloadManage::Instance;
    if (panel == nullptr) return;
    // No priority task counts as ready, as does a missing manager.
    if (manage == nullptr || !manage->IsPriorityTask()) {
        panel->ShowIslandReady(true, true);
    } else if (erro) {
        panel->ShowDownloadFaied(true, true);
    } else {
        panel->ShowDownLoading(true, true);
    }
}

void DownloadInfoButton::Update() {
    Follow();
    ApplyView();
}

// Acts on changes of erro, not on each frame of an error. The ring keeps its last fill while the
// task has failed, and recovery takes back the error mark and sprite.
void DownloadInfoButton::Follow() {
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
    // With no priority task left, the ring is filled and the done mark set once; after that the
    // fields are left alone.
    if (!logos[0]) {
        logos[0] = true;
        progressImage = 1.0f;
    }
}
