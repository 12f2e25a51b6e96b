/*
 * Handles the buttons of one inbox row, with index choosing what a click does. Row 0 shows a video
 * and leaves the reward to a routine on InBoxManager, row 1 passes the video to the daily bonus
 * panel, and row 2 swaps the inbox for the master level window. Whether a row is on offer is kept
 * in PlayerStatusData, where InBoxManager reads it each time the inbox opens, so hiding the object
 * alone would not last.
 */
#include "InBox/InBoxItem.h"

#include "InBox/InBoxManager.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/RewardPayout.h"
#include "mScript/DailyBonus/VideoBonusPick.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/AnimationScript/JumpItemIconToBag.h"
#include "mScript/UI/MasterLevel/MasterLevelUI.h"

namespace {

void Report(const std::string& name) {
    if (StatReporter::Instance) StatReporter::Instance->EventLog(name);
}

}  // namespace

// A row need not have all three buttons; an unset one is skipped.
void InBoxItem::Awake() {
    if (engine::Button* b = CancelButton.get()) b->onClick.Add(this, &InBoxItem::CancelItem);
    if (engine::Button* b = WatchButton.get()) b->onClick.Add(this, &InBoxItem::WatchVideo);
    if (engine::Button* b = GoButton.get()) b->onClick.Add(this, &InBoxItem::GoWindow);
}

void InBoxItem::CancelItem() {
    gameObject()->SetActive(false);
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    // Clearing the flag keeps the row hidden at the next opening. Index 2 has no flag cleared
    // here.
    if (index == 0) status->ShowFirst = false;
    if (index == 1) status->ShowSecond = false;
    Report("inbox-cancel");
}

void InBoxItem::WatchVideo() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    DailyBonusPanel* panel = DailyBonusPanel::Instance;
    if (index == 0) {
        Report("inbox-free-play-video");
        if (reward_payout::VideoReady()) {
            reward_payout::ShowVideo(AdAction(this, &InBoxItem::Other),
                                     AdAction(this, &InBoxItem::OnVideoSuccess));
            return;
        }
        // The no-video pop-up of the variant on show, which the other variant's hidden object cannot show.
        DailyBonusPanel::ShowNoVideoNotice();
        return;
    }
    if (index != 1) return;
    Report("inbox-coin-video");
    if (VideoBonusPick* v = panel ? panel->ShownVideoBonus() : nullptr) v->WatchVideo(false);
    // PlayOk is taken back as soon as it is read, so one set flag retires the offer once.
    if (status != nullptr && status->PlayOk) {
        status->PlayOk = false;
        gameObject()->SetActive(false);
        status->ShowSecond = false;
    }
}

void InBoxItem::GoWindow() {
    if (index != 2) return;
    // Closing first also hides the dark screen before the other window opens.
    if (InBoxManager* inbox = InBoxManager::Instance) inbox->CloseInBoxWindow();
    if (MasterLevelUI::Instance) MasterLevelUI::Instance->OpenMasterLevelWindow(false);
}

void InBoxItem::OnVideoSuccess() {
    // The inbox lives across scenes; the routine runs on its manager, whose object stays active.
    if (InBoxManager* inbox = InBoxManager::Instance)
        inbox->StartRoutine(inbox->FreePlayReward(engine::Ref<InBoxItem>(this)));
}

// Ends the video without a reward; on success FreePlayReward clears the callbacks itself.
void InBoxItem::Other() {
    reward_payout::ClearVideoCallbacks();
}

VI_TEMPLATE_COMPONENT(InBoxItem, f.Ref("BigSprite", &InBoxItem::BigSprite);
                      f.Ref("CancelButton", &InBoxItem::CancelButton);
                      f.Ref("WatchButton", &InBoxItem::WatchButton); f.Ref("GoButton", &InBoxItem::GoButton);
                      f.Field("index", &InBoxItem::index););
