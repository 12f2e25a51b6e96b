/*
 * Fills and shows the update and reward windows with texts from UpdateChecker, then handles their
 * buttons. ShowUpdate stores the launch flag, the close callback and the update type, and the
 * click handlers rely on these later. Type 3 is a forced update: its window stays open and close
 * is not run. For other types either button hides the window, runs close and reports the choice.
 * The reward button plays the coin burst first and pays when it ends.
 */
#include "UpdateChecker/UpdateCheckerUI.h"

#include "UpdateChecker/UpdateChecker.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/net/HttpClient.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "platform/PlatformSettings.h"
#include "platform/StandIns.h"
#include "platform/UrlOpener.h"
#include "platform/java/Java.h"

engine::Ref<UpdateCheckerUI> UpdateCheckerUI::intance;

VI_TEMPLATE_COMPONENT(UpdateCheckerUI, f.Ref("updateTitle", &UpdateCheckerUI::updateTitle);
                      f.Ref("updateContent", &UpdateCheckerUI::updateContent);
                      f.Ref("updatBtnText", &UpdateCheckerUI::updatBtnText);
                      f.Ref("rewardTitle", &UpdateCheckerUI::rewardTitle);
                      f.Ref("rewardBtnText", &UpdateCheckerUI::rewardBtnText);
                      f.Ref("darkSceen", &UpdateCheckerUI::darkSceen);
                      f.Ref("checkUpdate", &UpdateCheckerUI::checkUpdate);
                      f.Ref("updateReward", &UpdateCheckerUI::updateReward);
                      f.Method("OnUpdateClik", &UpdateCheckerUI::OnUpdateClik);
                      f.Method("OnUpdateExitClik", &UpdateCheckerUI::OnUpdateExitClik);
                      f.Method("OnRewardClik", &UpdateCheckerUI::OnRewardClik););

namespace {

// Clears the cached window on a static reset, so that Window instantiates the template anew.
const engine::StaticReset::Registrar s_reset{[] { UpdateCheckerUI::ResetStatics(); }};

// A label missing from the template is skipped, and the rest of the window still fills.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

// The reward is consumed only once its coins are paid, so a quit mid-burst keeps it for next time.
void PayReward() {
    // With no money manager the coins are not added, yet the reward is still consumed below.
    if (PlayerMoneyManager* money = Singleton<PlayerMoneyManager>::Instance())
        money->AddMoney(static_cast<float>(UpdateCheckerUI::kRewardCoins));
    UpdateChecker::ConsumeReward();
}

}  // namespace

void UpdateCheckerUI::ResetStatics() {
    intance.reset();
}

UpdateCheckerUI* UpdateCheckerUI::Window() {
    // The reference turns empty once its object is destroyed, and then a new window is made.
    if (UpdateCheckerUI* ui = intance.get()) return ui;
    engine::GameObject* root = engine::Templates::Instantiate(kTemplate);
    if (root != nullptr) intance = engine::Ref<UpdateCheckerUI>(root->GetComponent<UpdateCheckerUI>());
    // Covers both a template that cannot be instantiated and one whose root lacks this component;
    // callers get null and must check for it.
    if (!intance) engine::Log::Error(std::string("The update window could not be made from ") + kTemplate);
    return intance.get();
}

std::string UpdateCheckerUI::StorePage(const std::string& packageName) {
    // Escaping keeps a character such as & in the name from starting another query parameter.
    return platform::PlatformSettings::Sdk().storeHost +
           "/store/apps/details?id=" + engine::HttpClient::EscapeURL(packageName);
}

void UpdateCheckerUI::ShowUpdate(bool launch, std::function<void()> close) {
    UpdateCheckerUI* ui = Window();
    if (ui == nullptr) {
        // No window to ask in: the caller goes on, unless the update is forced.
        if (close && UpdateChecker::GetUpdateType() != 3) close();
        return;
    }
    // Stored before anything is shown, since the buttons read all three values.
    ui->launch = launch;
    ui->close = std::move(close);
    ui->updateType = UpdateChecker::GetUpdateType();
    SetText(ui->updateTitle, UpdateChecker::GetUpdateTitle());
    SetText(ui->updateContent, UpdateChecker::GetUpdateContent());
    SetText(ui->updatBtnText, UpdateChecker::GetUpdatePositiveBtnText());
    // The texts are set now and the panels appear a frame later.
    ui->StartRoutine(ui->ShowNextFrame(ui->checkUpdate));
}

void UpdateCheckerUI::ShowReward() {
    UpdateCheckerUI* ui = Window();
    if (ui == nullptr) return;
    SetText(ui->rewardTitle, UpdateChecker::GetRewardTitle());
    SetText(ui->rewardBtnText, UpdateChecker::GetRewardBtnText());
    ui->StartRoutine(ui->ShowNextFrame(ui->updateReward));
}

// The panel reference is taken by value so that the routine owns its copy across the wait. Both
// panels are looked up only after the wait, as they may have been destroyed meanwhile. The dark
// backdrop is shown before the window.
engine::Routine UpdateCheckerUI::ShowNextFrame(engine::Ref<engine::UIPanel> window) {
    co_await engine::Wait::Frame();
    if (engine::UIPanel* dark = darkSceen.get()) dark->Show();
    if (engine::UIPanel* w = window.get()) w->Show();
}

void UpdateCheckerUI::HideUpdate() {
    if (engine::UIPanel* dark = darkSceen.get()) dark->Hide();
    if (engine::UIPanel* w = checkUpdate.get()) w->Hide();
}

// The callback is moved out and the member cleared before the call. This way a second click finds
// nothing to run, and a close that opens another update window can store its own callback without
// losing it.
void UpdateCheckerUI::RunClose() {
    auto action = std::move(close);
    close = nullptr;
    if (action) action();
}

void UpdateCheckerUI::OnUpdateClik() {
    if (updateType != 3) {
        HideUpdate();
        RunClose();
    }
    // The store opens for every type; a forced update simply keeps its window behind it.
    platform::UrlOpener::Open(StorePage(UpdateChecker::GetUpdatePackageName()));
    UpdateChecker::SetUpdatePushOk(launch);
}

void UpdateCheckerUI::OnUpdateExitClik() {
    if (updateType != 3) {
        HideUpdate();
        RunClose();
        // Leaving a normal update is reported as a cancel, while leaving a forced one is reported
        // as an exit further down.
        UpdateChecker::SetUpdatePushCancel(launch);
        return;
    }
    // A forced update keeps its window: the game only goes to the background.
    try {
        platform::JavaClass(platform::StandIns::kPlayerClass)
            .GetStatic<platform::JavaObject>("currentActivity")
            .Call("moveTaskToBack", true);
    } catch (const platform::JavaException& e) {
        engine::Log::Error(e.what());
    }
    UpdateChecker::SetUpdatePushExit(launch);
}

void UpdateCheckerUI::OnRewardClik() {
    // Both panels are hidden before the burst, so the button cannot be pressed again while the
    // coins fly.
    if (engine::UIPanel* dark = darkSceen.get()) dark->Hide();
    if (engine::UIPanel* w = updateReward.get()) w->Hide();
    NewCoinBlast* blast =
        PlayerSettingsUI::Instance ? PlayerSettingsUI::Instance->newCoinBlast.get() : nullptr;
    // With no settings panel or no burst to play, the reward is paid at once so that it is not
    // lost.
    if (blast == nullptr) {
        PayReward();
        return;
    }
    blast->transform()->SetLocalPosition(engine::Vector3::zero());
    // Payment waits for the burst's callback, which captures nothing and so does not depend on
    // this window still existing.
    blast->Play([] { PayReward(); });
}
