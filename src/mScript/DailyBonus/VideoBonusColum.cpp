#include "mScript/DailyBonus/VideoBonusColum.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "mScript/DailyBonus/RewardPayout.h"
#include "mScript/DailyBonus/VideoBonusCard.h"
#include "mScript/DailyBonus/VideoBonusItem.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"

void VideoBonusColum::OnShow() {
    OpenFlag = true;
    UpdateUI();
}

void VideoBonusColum::UpdateUI() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    status->VideoBarCoinCounts.resize(kSlots, 0);
    const bool won = status->Recorder.GetToken(TimeToken::DailyWild, 0) <= 0;
    const int counted = std::clamp(status->VideoBarCount, 0, kSlots - 1);
    for (int i = 0; i < kSlots; ++i) {
        const bool shown = won || i < counted;
        if (VideoBonusItem* slot = videoBonusItems[static_cast<std::size_t>(i)].get()) {
            if (shown)
                slot->Show(std::to_string(status->VideoBarCoinCounts[static_cast<std::size_t>(i)]));
            else
                slot->UnShow();
        }
        if (engine::GameObject* mark = progress[static_cast<std::size_t>(i)].get()) mark->SetActive(shown);
    }
}

void VideoBonusColum::OnVideoSuccess() {
    if (StatReporter::Instance) StatReporter::Instance->EventLog("video-bonus-watched");
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr || status->Recorder.GetToken(TimeToken::DailyWild, 0) <= 0 || !OpenFlag) {
        ShowPickCardWindow();
        return;
    }
    status->VideoBarCount = std::clamp(status->VideoBarCount, 0, kSlots - 1) + 1;
    if (status->VideoBarCount >= kSlots) {
        status->VideoBarCount = 0;
        status->Recorder.ChangeToken(TimeToken::DailyWild, 0);
        if (engine::UIPanel* w = WildWindow.get()) w->Show();
        if (InventoryManager::Instance) InventoryManager::Instance->ChangeItem(ItemType::WildCard, 1);
        UpdateUI();
    } else {
        ShowPickCardWindow();
    }
    reward_payout::ClearVideoCallbacks();
}

void VideoBonusColum::OnPicked(int amount) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr || status->VideoBarCount <= 0) return;
    status->VideoBarCoinCounts.resize(kSlots, 0);
    const int slot = std::clamp(status->VideoBarCount, 1, kSlots) - 1;
    status->VideoBarCoinCounts[static_cast<std::size_t>(slot)] = amount;
    UpdateUI();
}

VI_TEMPLATE_COMPONENT(VideoBonusColum, f.Base<VideoBonusPick>();
                      f.Field("videoBonusItems", &VideoBonusColum::videoBonusItems);
                      f.Field("progress", &VideoBonusColum::progress);
                      f.Method("WatchVideo", [](VideoBonusColum& t) { t.WatchVideo(false); });
                      f.Method("ReWatchVideo", &VideoBonusColum::ReWatchVideo);
                      f.Method("ExitPickCardWindow", &VideoBonusColum::ExitPickCardWindow);
                      f.Method("GetNoVideoGift", &VideoBonusColum::GetNoVideoGift);
                      f.Method("CloseWildWindow", &VideoBonusColum::CloseWildWindow););
