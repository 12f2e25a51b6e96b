#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mScript/DailyBonus/VideoBonusPick.h"

// The card-picking video bonus with its Wild bar: each counted video opens the pick, the fifth of
// a bar pays a Wild card instead; an unfinished bar carries over to the next day.
class VideoBonus : public VideoBonusPick {
  public:
    float BarAnimTime = 0.5f;
    engine::Ref<engine::Image> FilledImage;
    int MaxCount = 5;
    engine::Ref<engine::RectTransform> DescriptionGold;
    engine::Ref<engine::RectTransform> DescriptionWild;
    engine::Ref<engine::UIPanel> DismissWindow;
    engine::Ref<engine::RectTransform> ProgressBar;

    void OnVideoSuccess() override;
    void ReWatchVideo() override;
    void UpdateProgressBar(std::function<void()> endAction);
    void ChangeBar(float newPercent, std::function<void()> EndAction);
    void ToggleWild(bool value);
    void ResetWild();
    void ToggleWildDescription(bool wildOn);
    void ToggleWildWindow(bool onOff);
    void ShowDismissWindow();
    void OnShow() override;
    void CloseWildWindow() override { ToggleWildWindow(false); }

    int currentCount() const { return _currentCount; }
    bool showWild() const { return _showWild; }

  protected:
    void Start() override;

  private:
    void AfterBar();

    int _currentCount = 0;
    bool _showWild = false;
};
