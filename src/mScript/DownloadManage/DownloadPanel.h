#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The three windows of a priority download: downloading, island ready, download failed.
class DownloadPanel : public engine::Component {
  public:
    // A window of the panel: shown or not, and how it was last shown.
    struct Window {
        engine::Ref<engine::GameObject> root;
        bool visible = false;
        bool animated = false;
    };

    static DownloadPanel* Instance;
    // Where a button goes when its case has no use for it.
    static constexpr engine::Vector2 Off{9999.0f, 9999.0f};

    Window uiDownloading;
    std::string downloadingContent;
    float downloadingProgress = 0.0f;
    engine::Vector2 downloadingLeftButton;
    engine::Vector2 downloadingRightButton;
    engine::Vector2 downloadingTitle;
    Window uiIslandReady;
    std::string islandReadyContent;
    Window uiDownloadFaied;
    std::string isdownloadFaiedContent;
    engine::Vector2 downloadFaiedLeftButton;
    engine::Vector2 downloadFaiedRightButton;
    engine::Vector2 downloadFaiedCloseButton;

    // What shows the fields on screen; each may be empty (headless tests).
    struct View {
        engine::Ref<engine::Text> downloadingContent, islandReadyContent, isdownloadFaiedContent;
        engine::Ref<engine::Image> downloadingProgress;
        engine::Ref<engine::RectTransform> downloadingLeftButton, downloadingRightButton, downloadingTitle;
        engine::Ref<engine::RectTransform> downloadFaiedLeftButton, downloadFaiedRightButton,
            downloadFaiedCloseButton;
    };
    View view;

    void ShowDownLoading(bool show, bool ani);
    void ShowIslandReady(bool show, bool ani);
    void ShowDownloadFaied(bool show, bool ani);
    void PlayNow();
    void DownLoadingRightClick();
    void DownLoadingLeftClick();
    void IslandReadyRightClick();
    void IslandReadyLeftClick();
    void DownloadFaiedRightClick();
    void DownloadFaiedLeftClick();
    void DownloadFaiedCloseClick();

    // The term texts with their numbered placeholders filled.
    static std::string Term(const std::string& term);
    static std::string Format(std::string text, const std::vector<std::string>& args);
    static int WorldOfArea(int area);
    static void ResetStatics();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static void SetVisible(Window& w, bool show, bool ani);
    // "DownloadingNew"/"DownloadingOld" (or the failure pair) for the awaited area.
    std::string AreaText(bool failure) const;
    void AfterDownloadingClosed();
    void ApplyView();
};
