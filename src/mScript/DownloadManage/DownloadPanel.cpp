/*
 * Picks what the priority-download windows show and acts on their buttons. Opening a window stores
 * positions and texts in the panel's fields, and ApplyView copies them to whatever is bound in
 * view. The downloading and failure windows share one choice of case: the transitor's IsInit
 * first, then whether the awaited area, DownloadManage's priorityIndex, is the player's current
 * one, then the rest. While the downloading window is visible, Update polls the manager and moves
 * on to play or to the failure window. The failure window's left button requests the bundle again
 * and returns to the downloading window.
 */
#include "mScript/DownloadManage/DownloadPanel.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/Boat.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Progression/PersistentData.h"

DownloadPanel* DownloadPanel::Instance = nullptr;

namespace {

engine::StaticReset::Registrar s_reset{[] { DownloadPanel::ResetStatics(); }};

// The windows' roots and what shows each field, by path; the buttons' clicks.
VI_TEMPLATE_COMPONENT(
    DownloadPanel, using P = DownloadPanel; f.Field(
        "uiDownloading", [](P& p) -> auto& { return p.uiDownloading.root; });
    f.Field(
        "downloadingContent", [](P& p) -> auto& { return p.view.downloadingContent; });
    f.Field(
        "downloadingProgress", [](P& p) -> auto& { return p.view.downloadingProgress; });
    f.Field(
        "downloadingLeftButton", [](P& p) -> auto& { return p.view.downloadingLeftButton; });
    f.Field(
        "downloadingRightButton", [](P& p) -> auto& { return p.view.downloadingRightButton; });
    f.Field(
        "downloadingTitle", [](P& p) -> auto& { return p.view.downloadingTitle; });
    f.Field(
        "uiIslandReady", [](P& p) -> auto& { return p.uiIslandReady.root; });
    f.Field(
        "islandReadyContent", [](P& p) -> auto& { return p.view.islandReadyContent; });
    f.Field(
        "uiDownloadFaied", [](P& p) -> auto& { return p.uiDownloadFaied.root; });
    f.Field(
        "isdownloadFaiedContent", [](P& p) -> auto& { return p.view.isdownloadFaiedContent; });
    f.Field(
        "downloadFaiedLeftButton", [](P& p) -> auto& { return p.view.downloadFaiedLeftButton; });
    f.Field(
        "downloadFaiedRightButton", [](P& p) -> auto& { return p.view.downloadFaiedRightButton; });
    f.Field(
        "downloadFaiedCloseButton", [](P& p) -> auto& { return p.view.downloadFaiedCloseButton; });
    f.Method("DownLoadingRightClick", &P::DownLoadingRightClick);
    f.Method("DownLoadingLeftClick", &P::DownLoadingLeftClick);
    f.Method("IslandReadyRightClick", &P::IslandReadyRightClick);
    f.Method("IslandReadyLeftClick", &P::IslandReadyLeftClick);
    f.Method("DownloadFaiedRightClick", &P::DownloadFaiedRightClick);
    f.Method("DownloadFaiedLeftClick", &P::DownloadFaiedLeftClick);
    f.Method("DownloadFaiedCloseClick", &P::DownloadFaiedCloseClick));

const char* const kCheck = "Please check your internet connection and try again.";

}  // namespace

void DownloadPanel::ResetStatics() {
    Instance = nullptr;
}

void DownloadPanel::Awake() {
    // The first panel to wake keeps Instance; a later one leaves it alone.
    if (Instance == nullptr) Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void DownloadPanel::OnDestroy() {
    // Only the panel that holds Instance clears it, so destroying a second one leaves the first
    // reachable.
    if (Instance == this) Instance = nullptr;
}

std::string DownloadPanel::Term(const std::string& term) {
    return engine::Localization::Get(term);
}

// Replaces each "{i}" with args[i], however often it occurs: "{0}-{1}" with "3" and "7" gives
// "3-7". The search resumes behind the inserted text, so an argument that contains its own
// placeholder cannot loop forever. Placeholders without an argument stay in the text.
std::string DownloadPanel::Format(std::string text, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        for (auto pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + args[i].size()))
            text.replace(pos, key.size(), args[i]);
    }
    return text;
}

// The upper bounds are inclusive: area 7 is still world 0 and 8 is world 1, 15 and 16 split worlds
// 1 and 2, and everything from 28 up is world 3.
int DownloadPanel::WorldOfArea(int a) {
    if (a <= 7) return 0;
    if (a <= 15) return 1;
    if (a <= 27) return 2;
    return 3;
}

// Unbound references are skipped one by one, so the fields hold the full state of the windows even
// when nothing displays them.
void DownloadPanel::ApplyView() {
    const auto place = [](const engine::Ref<engine::RectTransform>& rt, engine::Vector2 p) {
        if (rt) rt->SetAnchoredPosition(p);
    };
    const auto say = [](const engine::Ref<engine::Text>& t, const std::string& text) {
        if (t) t->SetText(text);
    };
    place(view.downloadingLeftButton, downloadingLeftButton);
    place(view.downloadingRightButton, downloadingRightButton);
    place(view.downloadingTitle, downloadingTitle);
    place(view.downloadFaiedLeftButton, downloadFaiedLeftButton);
    place(view.downloadFaiedRightButton, downloadFaiedRightButton);
    place(view.downloadFaiedCloseButton, downloadFaiedCloseButton);
    say(view.downloadingContent, downloadingContent);
    say(view.islandReadyContent, islandReadyContent);
    say(view.isdownloadFaiedContent, isdownloadFaiedContent);
    if (view.downloadingProgress) view.downloadingProgress->SetFillAmount(downloadingProgress);
}

void DownloadPanel::SetVisible(Window& w, bool show, bool ani) {
    // The flags are set before the root is checked, because Update decides by visible alone and
    // must work for a window without a root.
    w.visible = show;
    w.animated = ani;
    if (!w.root) return;
    if (auto* panel = w.root->GetComponent<engine::UIPanel>()) {
        // The root is made active for hiding too, and the panel then carries out the change;
        // without a UIPanel the root is simply switched and ani has no effect on screen.
        w.root->SetActive(true);
        show ? panel->Show(!ani) : panel->Hide(!ani);
    } else {
        w.root->SetActive(show);
    }
}

// The player's newest area is described by world name and one level, an older area by its first
// and last level. An empty string comes back when the level or area data cannot be found, so
// callers can append the result unconditionally.
std::string DownloadPanel::AreaText(bool failure) const {
    PersistentData* progress = PersistentData::Instance();
    const int awaited = DownloadManage::Instance ? DownloadManage::Instance->priorityIndex : 0;
    const bool newest = progress != nullptr && awaited == progress->MaxArea();
    if (newest) {
        // The lookup uses one less than MaxLevel(): a value of 12 asks for entry 11.
        const LevelInfo* level = progress ? AreaInfoManager::GetLevelInfo(progress->MaxLevel() - 1) : nullptr;
        if (level == nullptr) return "";
        return Format(Term(failure ? "DownloadFailNew" : "DownloadingNew"),
                      {level->ShowWorldName(false), std::to_string(level->levelIndex)});
    }
    const ::AreaInfo* area = AreaInfoManager::GetAreaInfo(awaited);
    if (area == nullptr || area->LevelInfos.empty()) return "";
    const LevelInfo* first = area->LevelInfos.front().get();
    const LevelInfo* last = area->LevelInfos.back().get();
    if (first == nullptr || last == nullptr) return "";
    // The placeholder order differs from the newest-area term: here {0} and {1} are the level
    // range and {2} the world, there {0} is the world and {1} the level.
    return Format(
        Term(failure ? "DownloadFailOld" : "DownloadingOld"),
        {std::to_string(first->levelIndex), std::to_string(last->levelIndex), first->ShowWorldName(false)});
}

void DownloadPanel::ShowDownLoading(bool show, bool ani) {
    // Layout and text are chosen only on opening; hiding keeps the last values, so the window does
    // not change while it closes.
    if (show) {
        SceneTransitor* transitor = Singleton<SceneTransitor>::Instance();
        PersistentData* progress = PersistentData::Instance();
        const int awaited = DownloadManage::Instance ? DownloadManage::Instance->priorityIndex : 0;
        // This test comes first, so it wins even when the awaited area is also the current one.
        // Only the right button stays on screen, which leads to PlayNow.
        if (transitor != nullptr && transitor->IsInit) {
            downloadingLeftButton = Off;
            downloadingRightButton = {0.0f, -220.0f};
            downloadingTitle = {0.0f, 150.0f};
            downloadingContent = AreaText(false);
        } else if (progress != nullptr && awaited == progress->GetCurrentAreaIndex()) {
            // Waiting for the current area offers only the left button, centred, and no text; the
            // title sits at 75 instead of 150.
            downloadingLeftButton = {0.0f, -220.0f};
            downloadingRightButton = Off;
            downloadingTitle = {0.0f, 75.0f};
            downloadingContent.clear();
        } else {
            // Another area is awaited, so both choices are offered, 205 to either side of the
            // centre.
            downloadingLeftButton = {-205.0f, -220.0f};
            downloadingRightButton = {205.0f, -220.0f};
            downloadingTitle = {0.0f, 150.0f};
            downloadingContent = AreaText(false);
        }
    }
    SetVisible(uiDownloading, show, ani);
    ApplyView();
}

void DownloadPanel::ShowIslandReady(bool show, bool ani) {
    if (show) {
        const int awaited = DownloadManage::Instance ? DownloadManage::Instance->priorityIndex : 0;
        const ::AreaInfo* area = AreaInfoManager::GetAreaInfo(awaited);
        // An unknown area fills the placeholder with an empty name instead of leaving "{0}"
        // visible.
        islandReadyContent = Format(Term("Do you want to enter the?"), {area ? area->Name : std::string()});
    }
    SetVisible(uiIslandReady, show, ani);
    ApplyView();
}

void DownloadPanel::ShowDownloadFaied(bool show, bool ani) {
    if (show) {
        SceneTransitor* transitor = Singleton<SceneTransitor>::Instance();
        PersistentData* progress = PersistentData::Instance();
        const int awaited = DownloadManage::Instance ? DownloadManage::Instance->priorityIndex : 0;
        // The same case order as in ShowDownLoading. Here the close button is moved away, so the
        // window can be left only by trying again or by playing.
        if (transitor != nullptr && transitor->IsInit) {
            downloadFaiedLeftButton = {-205.0f, -270.0f};
            downloadFaiedRightButton = {205.0f, -270.0f};
            downloadFaiedCloseButton = Off;
            isdownloadFaiedContent = std::string(kCheck) + AreaText(true);
        } else if (progress != nullptr && awaited == progress->GetCurrentAreaIndex()) {
            downloadFaiedLeftButton = {0.0f, -270.0f};
            downloadFaiedRightButton = Off;
            downloadFaiedCloseButton = {530.0f, 280.0f};
            isdownloadFaiedContent = kCheck;
        } else {
            downloadFaiedLeftButton = {-205.0f, -270.0f};
            downloadFaiedRightButton = {205.0f, -270.0f};
            downloadFaiedCloseButton = {530.0f, 280.0f};
            isdownloadFaiedContent = std::string(kCheck) + AreaText(true);
        }
    }
    SetVisible(uiDownloadFaied, show, ani);
    ApplyView();
}

// Enters the awaited area. While the transitor is in IsInit it is left to choose the area itself,
// and the player's progression data is not touched.
void DownloadPanel::PlayNow() {
    SceneTransitor* transitor = Singleton<SceneTransitor>::Instance();
    if (transitor == nullptr) return;
    if (transitor->IsInit) {
        transitor->LoadArea();
        return;
    }
    const int a = DownloadManage::Instance ? DownloadManage::Instance->priorityIndex : 0;
    PersistentData* progress = PersistentData::Instance();
    if (progress == nullptr) return;
    auto& data = progress->playerProgresionData;
    data.CurrentWorldIndex = WorldOfArea(a);
    const int areas = static_cast<int>(data.areaNames.size());
    if (areas == 0) engine::Log::Warning("World not populated yet");
    // Valid indices run from 0 to areas - 1: with 20 areas, 19 loads and 20 only logs a warning.
    if (a <= areas - 1) {
        transitor->LoadArea(a);
    } else {
        engine::Log::Warning("Trying to load scene " + std::to_string(a) + ", while there are only" +
                             std::to_string(areas) + " areas");
    }
}

// Follow-up for a window closed without playing. LoadNext runs only outside IsInit and when no
// AreaManager exists.
void DownloadPanel::AfterDownloadingClosed() {
    SceneTransitor* transitor = Singleton<SceneTransitor>::Instance();
    if (transitor == nullptr) return;
    if (!transitor->IsInit && AreaManager::Instance == nullptr)
        transitor->LoadNext(PlayerEndGameSelection::Normal);
    if (transitor->FromBoat) {
        // The flag is cleared as it is used, so a later close does not restore the boat a second
        // time.
        transitor->FromBoat = false;
        if (Boat* boat = Boat::Instance) boat->Restore();
    }
}

// Also called by Update when the priority task is gone. Hiding the window clears visible, which
// ends the polling.
void DownloadPanel::DownLoadingRightClick() {
    PlayNow();
    ShowDownLoading(false, true);
}

void DownloadPanel::DownLoadingLeftClick() {
    // Only the window closes here; nothing tells the manager to cancel the download.
    ShowDownLoading(false, true);
    AfterDownloadingClosed();
}

void DownloadPanel::IslandReadyRightClick() {
    PlayNow();
    ShowIslandReady(false, true);
}

void DownloadPanel::IslandReadyLeftClick() {
    ShowIslandReady(false, true);
}

void DownloadPanel::DownloadFaiedRightClick() {
    PlayNow();
    ShowDownloadFaied(false, true);
}

// Requests the area's first bundle again as a priority, with the same awaited index. An area
// without bundle names requests nothing, but the windows are still swapped.
void DownloadPanel::DownloadFaiedLeftClick() {
    if (DownloadManage* manage = DownloadManage::Instance) {
        const int awaited = manage->priorityIndex;
        const ::AreaInfo* area = AreaInfoManager::GetAreaInfo(awaited);
        if (area != nullptr && !area->islandInfoNames.empty())
            manage->CheakRes(area->islandInfoNames[0], true, awaited);
    }
    ShowDownloadFaied(false, false);
    ShowDownLoading(true, false);
}

void DownloadPanel::DownloadFaiedCloseClick() {
    ShowDownloadFaied(false, true);
    AfterDownloadingClosed();
}

void DownloadPanel::Update() {
    if (!uiDownloading.visible) return;
    DownloadManage* manage = DownloadManage::Instance;
    // Without a manager there is nothing to wait for, so the bar shows full and the next check
    // closes the window.
    downloadingProgress = manage ? manage->priorityTaskProgress() : 1.0f;
    if (view.downloadingProgress) view.downloadingProgress->SetFillAmount(downloadingProgress);
    // A missing priority task counts as finished, and the panel proceeds as if the right button
    // had been clicked. The return keeps the error query below from running without a task.
    if (manage == nullptr || !manage->IsPriorityTask()) {
        DownLoadingRightClick();
        return;
    }
    if (manage->IsPriorityTaskErro()) {
        // Hiding first clears visible, so the failure window is opened once and not again on the
        // next frame. Both changes skip the animation to make a direct swap.
        ShowDownLoading(false, false);
        ShowDownloadFaied(true, false);
    }
}
