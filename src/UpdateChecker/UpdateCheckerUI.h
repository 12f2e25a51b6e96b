#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Text.h"

// The update window and the update-reward window, made from the template "UpdateCanvas" on first
// use and again when the scene that held the last one is gone.
class UpdateCheckerUI : public engine::Component {
  public:
    static constexpr const char* kTemplate = "UpdateCanvas";
    static constexpr int kRewardCoins = 2000;

    static engine::Ref<UpdateCheckerUI> intance;

    engine::Ref<engine::Text> updateTitle;
    engine::Ref<engine::Text> updateContent;
    engine::Ref<engine::Text> updatBtnText;
    engine::Ref<engine::Text> rewardTitle;
    engine::Ref<engine::Text> rewardBtnText;
    engine::Ref<engine::UIPanel> darkSceen;
    engine::Ref<engine::UIPanel> checkUpdate;
    engine::Ref<engine::UIPanel> updateReward;
    bool launch = false;
    int updateType = 0;
    // Runs once when a non-forced update window goes away.
    std::function<void()> close;

    static void ShowUpdate(bool launch, std::function<void()> close);
    static void ShowReward();

    void OnUpdateClik();
    void OnUpdateExitClik();
    void OnRewardClik();

    // The store's app-details page of a package: the store host, the path, the escaped name.
    static std::string StorePage(const std::string& packageName);

    static void ResetStatics();

  private:
    static UpdateCheckerUI* Window();
    engine::Routine ShowNextFrame(engine::Ref<engine::UIPanel> window);
    void HideUpdate();
    void RunClose();
};
