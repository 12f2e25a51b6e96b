#include "mScript/DailyBonus/VideoBonus.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/UITween.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/RewardPayout.h"
#include "mScript/DailyBonus/VideoBonusCard.h"
#include "mScript/DailyBonus/VideoBonusColum.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"

namespace {

int WildToken() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    return status != nullptr ? status->Recorder.GetToken(TimeToken::DailyWild, 0) : 0;
}

}  // namespace

void VideoBonus::Start() {
    VideoBonusPick::Start();
    if (PlayerStatusData* status = PlayerStatusData::Instance)
        _currentCount = std::clamp(status->VideoBarCount, 0, std::max(MaxCount - 1, 0));
    // Today's Wild card already won keeps the bar out of play until the next day.
    ToggleWild(WildToken() > 0);
}

void VideoBonus::OnShow() {
    OpenFlag = true;
    if (WildToken() <= 0)
        ToggleWild(false);
    else
        ResetWild();
    if (engine::Image* fill = FilledImage.get())
        fill->SetFillAmount(MaxCount > 0 ? static_cast<float>(_currentCount) / static_cast<float>(MaxCount)
                                         : 0.0f);
}

void VideoBonus::OnVideoSuccess() {
    if (!_showWild || !OpenFlag) {
        ShowPickCardWindow();
        return;
    }
    UpdateProgressBar([this] { AfterBar(); });
    reward_payout::ClearVideoCallbacks();
}

void VideoBonus::UpdateProgressBar(std::function<void()> endAction) {
    ++_currentCount;
    if (PlayerStatusData* status = PlayerStatusData::Instance)
        status->VideoBarCount = _currentCount < MaxCount ? _currentCount : 0;
    ChangeBar(MaxCount > 0 ? static_cast<float>(_currentCount) / static_cast<float>(MaxCount) : 1.0f,
              std::move(endAction));
}

void VideoBonus::ChangeBar(float newPercent, std::function<void()> EndAction) {
    engine::Image* fill = FilledImage.get();
    if (fill == nullptr) {
        if (EndAction) EndAction();
        return;
    }
    engine::UITween::Fill(fill, newPercent, BarAnimTime).OnComplete(this, [EndAction] {
        if (EndAction) EndAction();
    });
}

void VideoBonus::AfterBar() {
    ToggleWildDescription(MaxCount == _currentCount + 1);
    if (_currentCount < MaxCount) {
        ShowPickCardWindow();
        return;
    }
    ToggleWild(false);
    _currentCount = 0;
    ToggleWildWindow(true);
}

void VideoBonus::ToggleWild(bool value) {
    _showWild = value;
    if (engine::RectTransform* bar = ProgressBar.get()) bar->gameObject()->SetActive(value);
}

void VideoBonus::ResetWild() {
    ToggleWild(true);
    if (engine::RectTransform* bar = ProgressBar.get()) bar->gameObject()->SetActive(true);
    ToggleWildDescription(MaxCount == _currentCount + 1);
}

void VideoBonus::ToggleWildDescription(bool wildOn) {
    if (engine::RectTransform* w = DescriptionWild.get()) w->gameObject()->SetActive(wildOn);
    if (engine::RectTransform* g = DescriptionGold.get()) g->gameObject()->SetActive(!wildOn);
}

void VideoBonus::ToggleWildWindow(bool onOff) {
    if (onOff) {
        if (engine::UIPanel* w = WildWindow.get()) w->Show();
        if (InventoryManager::Instance) InventoryManager::Instance->ChangeItem(ItemType::WildCard, 1);
        if (PlayerStatusData* status = PlayerStatusData::Instance)
            status->Recorder.ChangeToken(TimeToken::DailyWild, 0);
        return;
    }
    if (engine::UIPanel* w = WildWindow.get()) w->Hide();
    if (engine::Image* fill = FilledImage.get()) fill->SetFillAmount(0.0f);
    if (engine::RectTransform* bar = ProgressBar.get()) bar->gameObject()->SetActive(false);
}

void VideoBonus::ShowDismissWindow() {
    if (engine::UIPanel* w = DismissWindow.get()) w->Show();
}

void VideoBonus::ReWatchVideo() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status != nullptr && status->BonusVideoTest == 2) {
        if (DailyBonusPanel* panel = DailyBonusPanel::Instance)
            if (::VideoBonusColum* other = panel->VideoBonusColum.get()) other->ReWatchVideo();
        return;
    }
    VideoBonusPick::ReWatchVideo();
}

VI_TEMPLATE_COMPONENT(VideoBonus, f.Base<VideoBonusPick>(); f.Field("BarAnimTime", &VideoBonus::BarAnimTime);
                      f.Ref("FilledImage", &VideoBonus::FilledImage);
                      f.Field("MaxCount", &VideoBonus::MaxCount);
                      f.Ref("DescriptionGold", &VideoBonus::DescriptionGold);
                      f.Ref("DescriptionWild", &VideoBonus::DescriptionWild);
                      f.Ref("DismissWindow", &VideoBonus::DismissWindow);
                      f.Ref("ProgressBar", &VideoBonus::ProgressBar);
                      f.Method("WatchVideo", [](VideoBonus& t) { t.WatchVideo(false); });
                      f.Method("ReWatchVideo", &VideoBonus::ReWatchVideo);
                      f.Method("ExitPickCardWindow", &VideoBonus::ExitPickCardWindow);
                      f.Method("GetNoVideoGift", &VideoBonus::GetNoVideoGift);
                      f.Method("CloseWildWindow", [](VideoBonus& t) { t.ToggleWildWindow(false); });
                      f.Method("ShowDismissWindow", &VideoBonus::ShowDismissWindow););
