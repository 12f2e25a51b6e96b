/*
 * Runs the world overview: it opens and closes the panel, sets the area buttons from the player's
 * record and starts the loading of a picked area. Show lifts the covers of opened worlds, then
 * lets one of two set-up methods centre the current area and refresh the buttons before the panel
 * appears. LoadArea takes the pick and ends in a closed panel, a download window or a load through
 * the SceneTransitor. That transitor's UpdateGlobalSetting event closes the panel, so Start
 * subscribes to it and OnDestroy unsubscribes. The record and the transitor are looked up on first
 * need and can be null, so callers check them.
 */
#include "mScript/Level/WorldManager.h"

#include "engine/locale/Localization.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/DownloadManage/DownloadInfoButton.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/DownloadManage/DownloadPanel.h"
#include "mScript/Level/AreaSelectButton.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/UI/MasterLevel/MasterLevelUI.h"
#include "platform/java/Java.h"

WorldManager* WorldManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { WorldManager::ResetStatics(); }};

void SetActive(const engine::Ref<engine::Image>& image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}

// Eight areas to a world up to area 23, but the third world runs on to 27: area 7 gives 0, 8 gives
// 1, 23 and 27 both give 2, and 28 and up give 3.
int WorldOfArea(int area) {
    return area >= 28 ? 3 : (area < 24 ? area / 8 : 2);
}

// The device's language code, as Java's default locale gives it.
std::string DeviceLanguage() {
    // A failed Java call yields an empty code instead of stopping Start, which then takes English
    // unless LanguageFor still finds a language.
    try {
        const auto locale =
            platform::JavaClass("java.util.Locale").CallStatic<platform::JavaObject>("getDefault");
        return locale.Call<std::string>("getLanguage");
    } catch (const platform::JavaException& e) {
        engine::Log::Warning(std::string("Device language unknown: ") + e.what());
        return "";
    }
}
}  // namespace

void WorldManager::ResetStatics() {
    Instance = nullptr;
}

// While the reference is empty each call looks again, so an instance that turns up late is still
// found. The result can be null.
PersistentData* WorldManager::PersistentDataRef() {
    if (!_persistentDataRef) _persistentDataRef = engine::Ref<PersistentData>(PersistentData::Instance());
    return _persistentDataRef.get();
}

SceneTransitor* WorldManager::SceneTransitorRef() {
    if (!_sceneTransitorRef) _sceneTransitorRef = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
    return _sceneTransitorRef.get();
}

void WorldManager::Awake() {
    // A second copy destroys its own object and returns early, so Instance stays on the first and
    // only the first is kept across scenes.
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate WorldManager, Destorying...");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void WorldManager::OnDestroy() {
    // Tests the stored reference instead of calling SceneTransitorRef, so that teardown never
    // starts a new lookup. A copy that never looked the transitor up has nothing to remove.
    if (_sceneTransitorRef)
        _sceneTransitorRef->UpdateGlobalSetting.Remove(this, &WorldManager::OnScreenTransition);
    // The test keeps the end of a duplicate from clearing the pointer to the live instance.
    if (Instance == this) Instance = nullptr;
}

std::string WorldManager::LanguageFor(const std::string& code) {
    // The language already in use when it is the one of that code (of two Chinese, the chosen one).
    const std::string current = engine::Localization::CurrentLanguage();
    if (!code.empty() && engine::Localization::CodeOfLanguage(current) == code) return current;
    return engine::Localization::LanguageFromLocale(code);
}

void WorldManager::Start() {
    if (SceneTransitor* t = SceneTransitorRef()) {
        // Removing before adding leaves one subscription even if the handler was already there.
        t->UpdateGlobalSetting.Remove(this, &WorldManager::OnScreenTransition);
        t->UpdateGlobalSetting.Add(this, &WorldManager::OnScreenTransition);
    }
    if (PersistentData* p = PersistentDataRef()) p->SetEnterGameStatus(true);
    std::string code = DeviceLanguage();
    // Java's older locale code for Indonesian is "in", while the current standard code is "id".
    if (code == "in") code = "id";
    engine::Log::Info("获取的语言代码为：" + code);
    std::string language = LanguageFor(code);
    if (!language.empty()) {
        engine::Log::Info("对应的语言为：" + language);
    } else {
        engine::Log::Info("对应的语言为：默认英语");
        language = engine::Localization::kEnglish;
    }
    // Not the player's choice: the device's language is not stored.
    engine::Localization::SetCurrentLanguage(language, false);
}

void WorldManager::OnScreenTransition(SceneType) {
    Hide(false);
}

void WorldManager::Show() {
    if (WorldUI)
        if (auto* group = WorldUI->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
    PersistentData* progress = PersistentDataRef();
    if (progress == nullptr) return;
    ProgressionData& record = progress->playerProgresionData;
    // An area outside the record counts as locked, so a short areaList leaves the later covers in
    // place.
    auto unlocked = [&](int area) {
        return area >= 0 && area < static_cast<int>(record.areaList.size()) &&
               !record.areaList[static_cast<std::size_t>(area)].Locked;
    };
    const engine::Ref<engine::Image>* covers[4][2] = {{&LockWorld, &BLockWorld},
                                                      {&LockWorld2, &BLockWorld2},
                                                      {&LockWorld3, &BLockWorld3},
                                                      {&LockWorld4, &BLockWorld4}};
    // Each pair of covers hangs on the first area of its world: w = 0 tests area 8 for LockWorld
    // and BLockWorld, w = 3 tests area 35 for the last pair. Covers are only taken off here, never
    // put back.
    for (int w = 0; w < 4; ++w) {
        if (!unlocked(kWorldStarts[w])) continue;
        SetActive(*covers[w][0], false);
        SetActive(*covers[w][1], false);
    }
    if (record.GetNextOperation(false) == NextOperation::GoToNextArea)
        SetUpButtonsGoNext();
    else
        SetUpAreaButtons();
    _shown = true;
    if (WorldUI) WorldUI->Show();
}

void WorldManager::Hide(bool fast) {
    _shown = false;
    if (WorldUI) WorldUI->Hide(fast);
}

// The set-up for an ordinary visit: Block goes off so that the overview takes input, and unlocked
// buttons all get 0.0f, with none singled out as new.
void WorldManager::SetUpAreaButtons() {
    PersistentData* progress = PersistentDataRef();
    if (progress == nullptr) return;
    ProgressionData& record = progress->playerProgresionData;
    const int current = progress->GetCurrentAreaIndex();
    if (current >= 0 && current < static_cast<int>(AreaSelectButtons.size())) {
        const auto& b = AreaSelectButtons[static_cast<std::size_t>(current)];
        if (b && b->DarkBG) SnapTo(b->DarkBG->rectTransform());
    }
    SetActive(Block, false);
    // Stops at the shorter of the two lists, since buttons come from the template and areas from
    // the player's record, and their counts need not agree.
    for (std::size_t i = 0; i < AreaSelectButtons.size() && i < record.areaList.size(); ++i) {
        AreaSelectButton* b = AreaSelectButtons[i].get();
        // A missing button is skipped; the rest of the overview still sets up.
        if (b == nullptr) continue;
        const auto stars = record.GetAreaStars(static_cast<int>(i));
        b->SetStars(stars.first, stars.second);
        b->TogglerUserIcon(static_cast<int>(i) == current, true);
        if (!record.areaList[i].Locked) b->Unlock(0.0f);
    }
}

// The set-up for when the next step is a new area. It differs from SetUpAreaButtons in two ways:
// Block goes on, and the area after the current one is unlocked with a value of its own.
void WorldManager::SetUpButtonsGoNext() {
    PersistentData* progress = PersistentDataRef();
    if (progress == nullptr) return;
    ProgressionData& record = progress->playerProgresionData;
    const int current = progress->GetCurrentAreaIndex();
    if (current >= 0 && current < static_cast<int>(AreaSelectButtons.size())) {
        const auto& b = AreaSelectButtons[static_cast<std::size_t>(current)];
        if (b && b->DarkBG) SnapTo(b->DarkBG->rectTransform());
    }
    SetActive(Block, true);
    for (std::size_t i = 0; i < AreaSelectButtons.size() && i < record.areaList.size(); ++i) {
        AreaSelectButton* b = AreaSelectButtons[i].get();
        if (b == nullptr) continue;
        const auto stars = record.GetAreaStars(static_cast<int>(i));
        b->SetStars(stars.first, stars.second);
        b->TogglerUserIcon(static_cast<int>(i) == current, true);
        if (record.areaList[i].Locked) continue;
        // With current area 4, button 5 gets 2.0f and the other unlocked ones get 0.0f. A next
        // area that is still locked was skipped above.
        b->Unlock(static_cast<int>(i) == current + 1 ? 2.0f : 0.0f);
    }
}

// Scrolls the content so that the target comes to the middle. Layout must be rebuilt before
// anything is measured, or the positions read below would be those of the old layout.
void WorldManager::SnapTo(engine::RectTransform* target) {
    if (!ScrollRect || !ContentPanel || target == nullptr) return;
    // Sizes follow the screen only once the canvas has been fitted to it.
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->FitToScreen();
    engine::LayoutRebuilder::RebuildAll();
    engine::Transform* view = ScrollRect->transform();
    // Both points are taken in the scroll view's own space. They move together when the content
    // scrolls, so their difference does not depend on where the scroll stands now.
    const float content = view->InverseTransformPoint(ContentPanel->position()).x;
    const float at = view->InverseTransformPoint(target->position()).x;
    float half = 0.0f;
    // Half of this object's own width, which stands in for the width of the visible area. Without
    // a RectTransform it stays 0.
    if (auto* own = dynamic_cast<engine::RectTransform*>(transform())) half = own->rect().width * 0.5f;
    engine::Vector2 p = ContentPanel->anchoredPosition();
    // With the content at -1000, the target at -400 and a half width of 500, x becomes -1000 + 400
    // + 500 = -100.
    p.x = content - at + half;
    ContentPanel->SetAnchoredPosition(p);
}

// Jumps to a world by its 0-based tab, 0 to 4; other numbers are ignored. The positions are fixed
// numbers, so kWorldTabs has to be changed along with the layout of the content.
void WorldManager::ShowSelectWorld(int index) {
    if (index < 0 || index > 4 || !ContentPanel) return;
    engine::Vector2 p = ContentPanel->anchoredPosition();
    p.x = kWorldTabs[index];
    ContentPanel->SetAnchoredPosition(p);
    // A scroll still under way would otherwise carry the content off the chosen tab.
    if (ScrollRect) ScrollRect->StopMovement();
}

void WorldManager::ShowPopUp() {
    if (PopUp) PopUp->Show();
}

// Picks are ignored while a scene is loading, so two quick taps cannot start two loads.
void WorldManager::LoadArea(int index) {
    SceneTransitor* transitor = SceneTransitorRef();
    PersistentData* progress = PersistentDataRef();
    if (transitor == nullptr || progress == nullptr || transitor->LoadingScene()) return;
    // The index -1 stands for the master levels, which open in a window of their own and load no
    // area.
    if (index == -1) {
        Hide(false);
        if (MasterLevelUI::Instance) MasterLevelUI::Instance->OpenMasterLevelWindow(false);
        return;
    }
    // The player is already in this area, so closing the overview is enough.
    if (index == progress->GetCurrentAreaIndex()) {
        Hide(false);
        return;
    }
    const ::AreaInfo* area = AreaInfoManager::GetAreaInfo(index);
    const std::string first = area && !area->islandInfoNames.empty() ? area->islandInfoNames[0] : "";
    // Only the first island's resource is looked up. Without a DownloadManage the path is built
    // straight from the streaming assets folder.
    const std::string path = DownloadManage::Instance
                                 ? DownloadManage::Instance->CheakRes(first, true, index)
                                 : engine::Files::Combine(engine::Paths::streamingAssetsPath(), first);
    // The name is tested as well as the path, because an area without islands could still give a
    // non-empty path, namely the bare folder.
    if (first.empty() || path.empty()) {
        if (DownloadInfoButton::Instance) DownloadInfoButton::Instance->Show(true, true);
        if (DownloadPanel::Instance) DownloadPanel::Instance->ShowDownLoading(true, true);
        // The overview must take input again, or the player could never close the window's way out.
        SetActive(Block, false);
        return;
    }
    progress->playerProgresionData.CurrentWorldIndex = WorldOfArea(index);
    const auto& names = progress->playerProgresionData.areaNames;
    if (names.empty()) {
        engine::Log::Warning("World not populated yet");
        return;
    }
    // The size is cast to int so that the comparison stays signed. With 40 names the valid indexes
    // are 0 to 39.
    if (index >= 0 && index <= static_cast<int>(names.size()) - 1) {
        transitor->LoadArea(index);
    } else {
        engine::Log::Warning("Trying to load scene " + std::to_string(index) + ", while there are only" +
                             std::to_string(names.size()) + " areas");
    }
}

// Ties the names used in templates to the members, so renaming a string here breaks the templates
// that use it. The lambdas supply arguments that a template method does not pass: ShowWorld1 to
// ShowWorld5 become tabs 0 to 4.
VI_TEMPLATE_COMPONENT(
    WorldManager, f.Field("AreaSelectButtons", &WorldManager::AreaSelectButtons);
    f.Ref("WorldUI", &WorldManager::WorldUI); f.Ref("PopUp", &WorldManager::PopUp);
    f.Ref("ScrollRect", &WorldManager::ScrollRect); f.Ref("ContentPanel", &WorldManager::ContentPanel);
    f.Ref("Block", &WorldManager::Block); f.Ref("LockWorld", &WorldManager::LockWorld);
    f.Ref("BLockWorld", &WorldManager::BLockWorld); f.Ref("LockWorld2", &WorldManager::LockWorld2);
    f.Ref("BLockWorld2", &WorldManager::BLockWorld2); f.Ref("LockWorld3", &WorldManager::LockWorld3);
    f.Ref("BLockWorld3", &WorldManager::BLockWorld3); f.Ref("LockWorld4", &WorldManager::LockWorld4);
    f.Ref("BLockWorld4", &WorldManager::BLockWorld4); f.Method("ShowPopUp", &WorldManager::ShowPopUp);
    f.Method("Close", [](WorldManager& w) { w.Hide(false); });
    f.Method("ShowWorld1", [](WorldManager& w) { w.ShowSelectWorld(0); });
    f.Method("ShowWorld2", [](WorldManager& w) { w.ShowSelectWorld(1); });
    f.Method("ShowWorld3", [](WorldManager& w) { w.ShowSelectWorld(2); });
    f.Method("ShowWorld4", [](WorldManager& w) { w.ShowSelectWorld(3); });
    f.Method("ShowWorld5", [](WorldManager& w) { w.ShowSelectWorld(4); }););
