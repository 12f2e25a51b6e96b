#include "mScript/DailyBonus/CompBackReward.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Canvas.h"
#include "mScript/DailyBonus/RewardPayout.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/CheckListManager.h"

namespace {

constexpr int kDays = 3;
// Days away at the start of a series are 5 or more; 4 is never written by the roll-over.
constexpr int kSeriesStart = 5;

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

bool CompBackReward::Check() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return false;
    TimeRecorder& r = status->Recorder;
    if (r.compBackRewardToken <= 0 || r.currentCompBackRewardToken <= 0) return false;
    if (r.currentCompBackRewardToken == kSeriesStart - 1) {
        // No day of the series is 4: a saved state of 4 ends it.
        r.currentCompBackRewardToken = 0;
        return false;
    }
    if (!uiElement) uiElement = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
    if (!_bound) {
        if (engine::Button* b = btn.get()) b->onClick.Add(this, &CompBackReward::OnClick);
        _bound = true;
    }
    Show(r.currentCompBackRewardToken >= kSeriesStart ? 1 : r.currentCompBackRewardToken);
    return true;
}

void CompBackReward::Show(int day) {
    nowDay = std::clamp(day, 1, kDays);
    for (std::size_t i = static_cast<std::size_t>(nowDay - 1); i < gous.size(); ++i)
        SetActive(gous[i], false);
    for (std::size_t i = 0; i < blackLock.size() && i < static_cast<std::size_t>(nowDay - 1); ++i)
        SetActive(blackLock[i], false);
    SetActive(CombackText, nowDay != kDays);
    // A collect of an earlier day switched it off.
    if (engine::Button* b = btn.get()) b->SetInteractable(true);
    if (CheckListManager* popup = CheckListManager::Instance)
        if (engine::UIPanel* dark = popup->DarkScreen.get()) dark->Show();
    if (engine::UIPanel* window = uiElement.get()) window->Show();
}

const std::vector<SingleItem>& CompBackReward::Rewards() const {
    if (nowDay == 1) return reward1;
    if (nowDay == 2) return reward2;
    return reward3;
}

void CompBackReward::OnClick() {
    if (btn && !btn->interactable()) return;
    StartRoutine(Collect());
}

engine::Routine CompBackReward::Collect() {
    if (CheckListManager* popup = CheckListManager::Instance)
        if (engine::Canvas* c = popup->canvas.get()) {
            c->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
            c->SetWorldCamera(engine::Camera::main());
        }
    if (engine::Button* b = btn.get()) b->SetInteractable(false);
    // The day is spent before the pay-out's wait, so a quit during it never pays twice.
    if (PlayerStatusData* status = PlayerStatusData::Instance) {
        status->Recorder.compBackRewardToken = 0;
        status->Recorder.currentCompBackRewardToken = nowDay > 2 ? 0 : nowDay + 1;
    }
    float coins = 0.0f;
    engine::Transform* from = btn ? btn->transform() : transform();
    for (const SingleItem& item : Rewards()) {
        if (item.ItemType == ItemType::Coin)
            coins += static_cast<float>(item.Count);
        else
            reward_payout::ItemsFrom(from, item.ItemType, item.Count);
    }
    engine::GameObject* mark = static_cast<std::size_t>(nowDay - 1) < gous.size()
                                   ? gous[static_cast<std::size_t>(nowDay - 1)].get()
                                   : nullptr;
    if (mark != nullptr) mark->SetActive(true);
    reward_payout::CoinsFrom(mark != nullptr ? mark->transform() : transform(), coins);
    co_await engine::Wait::Seconds(1.0f);
    if (CheckListManager* popup = CheckListManager::Instance)
        if (engine::UIPanel* dark = popup->DarkScreen.get()) dark->Hide();
    if (engine::UIPanel* window = uiElement.get()) window->Hide(true);
    if (StatReporter::Instance) StatReporter::Instance->EventLog("comeback-collect");
}

VI_TEMPLATE_COMPONENT(CompBackReward, f.Field("gous", &CompBackReward::gous);
                      f.Field("blackLock", &CompBackReward::blackLock); f.Ref("btn", &CompBackReward::btn);
                      f.Ref("uiElement", &CompBackReward::uiElement);
                      f.Field("reward1", &CompBackReward::reward1);
                      f.Field("reward2", &CompBackReward::reward2);
                      f.Field("reward3", &CompBackReward::reward3);
                      f.Ref("CombackText", &CompBackReward::CombackText););
