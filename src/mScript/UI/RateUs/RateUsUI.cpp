/*
 * Handles the window that asks for a rating or feedback and records whether the player went
 * through with it. A tap sets a flag and hands over to the settings, leaving the app stamps the
 * time, and the return compares that time with kAwaySeconds before closing the window.
 */
#include "mScript/UI/RateUs/RateUsUI.h"

#include "engine/template/TemplateFields.h"
#include "engine/util/Clock.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

VI_TEMPLATE_COMPONENT(RateUsUI, f.Ref("Window", &RateUsUI::Window);
                      f.Method("ClickRate", &RateUsUI::ClickRate);
                      f.Method("ClickFeedBack", &RateUsUI::ClickFeedBack);
                      f.Method("closeWindow", &RateUsUI::closeWindow));

void RateUsUI::ClickRate() {
    clickRate = true;
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance) settings->Rating();
}

void RateUsUI::ClickFeedBack() {
    clickFeedBack = true;
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance) settings->SendMail();
}

void RateUsUI::closeWindow() {
    // Logged before the flags are reset, as they are what tells the outcome.
    if (StatReporter::Instance) {
        StatFields fields;
        // The mail counts first, as it does for the record.
        fields.what = clickFeedBack ? "mail" : clickRate ? "store" : "close";
        StatReporter::Instance->EventLog("rate-us-close", fields);
    }
    // Taps belong to one showing of the window: a later return from the background is not one.
    clickRate = false;
    clickFeedBack = false;
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance)
        if (engine::UIPanel* dark = settings->DarkScreen.get()) dark->Hide();
    if (engine::UIPanel* window = Window.get()) window->Hide();
}

void RateUsUI::OnApplicationPause(bool paused) {
    if (paused) {
        Count = engine::Clock::Now();
        return;
    }
    // Without a tap, the return has nothing to do with this window, which then stays as it is.
    if (!clickRate && !clickFeedBack) return;
    // Only an absence longer than the limit counts as done. A shorter one still closes the window,
    // but leaves the player's record unchanged.
    if ((engine::Clock::Now() - Count).TotalSeconds() > kAwaySeconds) {
        if (PlayerStatusData* status = PlayerStatusData::Instance) {
            if (clickFeedBack)
                status->hasFeedBackUs = true;
            else
                status->hasRateUs = true;
        }
    }
    closeWindow();
}
