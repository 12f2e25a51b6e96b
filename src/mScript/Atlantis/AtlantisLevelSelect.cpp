/*
 * Runs the start popup of one level: Open fills it from a LevelInfo and shows the window, ShowAni
 * brings in the items and buttons one after another, and PlayLevel or Close ends it. levelInfo
 * holds the chosen level between these calls, and _loadingLevel locks out Play and Close once a
 * load has begun, until the next Open. Panels and singletons are tested before use, so a missing
 * one just skips its step.
 */
#include "mScript/Atlantis/AtlantisLevelSelect.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mScript/Atlantis/AtlantisMananger.h"
#include "mScript/DailyBonus/StarBoxManager.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/UI/BottomRightButtons.h"
#include "mScript/UI/LevelSelect/PopupBackground.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace {
void ShowPanel(const engine::Ref<engine::UIPanel>& p) {
    if (p) p->Show();
}
void HidePanel(const engine::Ref<engine::UIPanel>& p) {
    if (p) p->Hide();
}
}  // namespace

void AtlantisLevelSelect::Awake() {
    if (!_sceneTransitor) _sceneTransitor = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
    if (canvas) canvas->SetWorldCamera(engine::Camera::main());
}

// False also while no level is open or no saved data exists, so the popup then takes the look of a
// level not yet passed.
bool AtlantisLevelSelect::Passed() const {
    PersistentData* data = PersistentData::Instance();
    return levelInfo != nullptr && data != nullptr &&
           data->playerProgresionData.GetAtlantisLevelPass(levelInfo->levelIndex) != 0;
}

void AtlantisLevelSelect::Open(const LevelInfo* info) {
    if (info == nullptr) return;
    levelInfo = info;
    // Without this reset, a popup used for an earlier load would ignore Play and Close.
    _loadingLevel = false;
    StartRoutine(SetBG(info->BGBundleName, info->BGname));
    if (LevelText) LevelText->SetText(std::to_string(info->levelIndex));
    const std::size_t look = Passed() ? 1 : 0;
    if (topShell && look < shellSprites.size()) topShell->SetSprite(shellSprites[look]);
    ShowPanel(LevelSelectContainer);
    // Closing hides the content and the leaves with the window, so they come back with it.
    ShowPanel(LevelContent);
    ShowPanel(Leaves);
}

void AtlantisLevelSelect::ShowAni() {
    StartRoutine(ShowAniCo());
}

engine::Routine AtlantisLevelSelect::ShowAniCo() {
    // Read once before the waits, as Close may clear levelInfo during them and Passed would then
    // change its answer.
    const bool passed = Passed();
    if (item2Pos) {
        engine::Vector2 p = item2Pos->anchoredPosition();
        // With the first item left out, the second moves to x 0; otherwise it stands at 150.
        p.x = passed ? 0.0f : 150.0f;
        item2Pos->SetAnchoredPosition(p);
    }
    if (!passed) {
        ShowPanel(Item1);
        co_await engine::Wait::Seconds(0.1f);
    }
    ShowPanel(Item2);
    co_await engine::Wait::Seconds(0.1f);
    ShowPanel(Play);
    co_await engine::Wait::Seconds(0.1f);
    ShowPanel(Exit);
}

void AtlantisLevelSelect::PlayLevel() {
    if (_loadingLevel || levelInfo == nullptr) return;
    if (PlayerSettingsUI::Instance) PlayerSettingsUI::Instance->HideWelfareTimeBanner(false);
    if (AtlantisMananger::Instance) AtlantisMananger::Instance->Close();
    // Set before the load starts, so a second click returns at the top and Close leaves levelInfo
    // in place.
    _loadingLevel = true;
    if (_sceneTransitor) _sceneTransitor->LoadAtlantisLevel(levelInfo);
    if (BottomRightButtons::Instance) BottomRightButtons::Instance->ToggleAllButons(false);
    if (StarBoxManager::Instance) StarBoxManager::Instance->HideButton();
}

void AtlantisLevelSelect::Close() {
    if (_loadingLevel) return;
    levelInfo = nullptr;
    for (const auto* p : {&LevelSelectContainer, &LevelContent, &Leaves, &Item1, &Item2, &Play, &Exit})
        HidePanel(*p);
}

bool AtlantisLevelSelect::IsOpen() const {
    return LevelSelectContainer && LevelSelectContainer->IsVisible();
}

// The names are taken by value, since the routine may outlive the caller's strings. Empty names or
// a bundle that does not open leave the present picture.
engine::Routine AtlantisLevelSelect::SetBG(std::string bundleName, std::string bgName) {
    if (bundleName.empty() || bgName.empty()) co_return;
    PopupBackground bg = PopupBackground::Open(bundleName, bgName);
    if (!bg.bundle) co_return;
    if (bg1Object) bg1Object->SetActive(bg.isBg1);
    co_await engine::Wait::Frame();
    // The sprite is still used on the next line, so the unload passes false and must leave loaded
    // assets alive.
    bg.bundle->Unload(false);
    PopupBackground::Cover(BgIm.get(), bg.sprite);
}

// Open does not start ShowAni; it is reached through the name bound here.
VI_TEMPLATE_COMPONENT(
    AtlantisLevelSelect, f.Ref("canvas", &AtlantisLevelSelect::canvas);
    f.Ref("BgIm", &AtlantisLevelSelect::BgIm); f.Ref("bg1Object", &AtlantisLevelSelect::bg1Object);
    f.Ref("LevelSelectContainer", &AtlantisLevelSelect::LevelSelectContainer);
    f.Ref("LevelContent", &AtlantisLevelSelect::LevelContent); f.Ref("Leaves", &AtlantisLevelSelect::Leaves);
    f.Ref("Item1", &AtlantisLevelSelect::Item1); f.Ref("Item2", &AtlantisLevelSelect::Item2);
    f.Ref("Play", &AtlantisLevelSelect::Play); f.Ref("Exit", &AtlantisLevelSelect::Exit);
    f.Ref("LevelText", &AtlantisLevelSelect::LevelText); f.Ref("item2Pos", &AtlantisLevelSelect::item2Pos);
    f.Ref("topShell", &AtlantisLevelSelect::topShell);
    f.Field("shellSprites", &AtlantisLevelSelect::shellSprites);
    f.Method("ShowAni", &AtlantisLevelSelect::ShowAni);
    f.Method("PlayLevel", &AtlantisLevelSelect::PlayLevel); f.Method("Close", &AtlantisLevelSelect::Close););
