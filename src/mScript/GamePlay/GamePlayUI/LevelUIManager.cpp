/*
 * Runs the screen around a level's card table: background and camera size, side panels, usage
 * banners, the level-begin popup, tutorial spotlights, and the undo and add-cards prices. Awake
 * and Start set the scene up, after which other code calls the toggles. Slow steps run as routines
 * or as tween and panel callbacks, so flags, counters and listener ids carry state between a call
 * and its later completion. LateUpdate redraws the mask's holes from whichever spotlights are
 * active. The prices shown derive from the level cost given to SetLevelCost.
 */
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/GamePlay/GamePlayUI/GivePropsPanel.h"
#include "mScript/GamePlay/GamePlayUI/ItemButton.h"
#include "mScript/GamePlay/GamePlayUI/ItemButtonController.h"
#include "mScript/GamePlay/GamePlayUI/MasterTips.h"
#include "mScript/GamePlay/GamePlayUI/MoneyItemButton.h"
#include "mScript/GamePlay/GamePlayUI/RewardedVideo.h"
#include "mScript/GamePlay/GamePlayUI/SpriteByRef.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"
#include "mScript/GamePlay/GamePlayUI/UITimeFreeProp.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Tutorial/TutorialBannerAni.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"

namespace {

// Copies of the spotlight hole and of the numbered arrow are new instances of their templates.
constexpr const char* kHighLightTemplate = "LevelScreen - HighLight";
constexpr const char* kArrowTemplate = "LevelScreen - Arrow";

// Null when there is no transitor or it holds no level, so callers test the result before use.
const LevelInfo* CurrentLevel() {
    SceneTransitor* transitor = SceneTransitor::Instance();
    return transitor ? transitor->CurrentLevelInfo : nullptr;
}

bool IsMasterLevel() {
    return PlayerStatusData::Instance != nullptr && PlayerStatusData::Instance->isMasterLevel;
}

bool IsAtlantisLevel() {
    SceneTransitor* transitor = SceneTransitor::Instance();
    return transitor != nullptr && transitor->isAtlantisLevel;
}

int OwnedCount(ItemType type) {
    if (PlayerStatusData::Instance == nullptr) return 0;
    const auto& inventory = PlayerStatusData::Instance->Inventory;
    // Uses find rather than operator[], so asking about a kind the player has never owned returns
    // 0 without adding an entry to the player's record.
    const auto it = inventory.find(type);
    return it == inventory.end() ? 0 : it->second;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
template <class T>
void SetActiveOf(const engine::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
template <class T>
bool ActiveOf(const engine::Ref<T>& c) {
    return c && c->gameObject()->activeSelf();
}

// An unset panel is ignored, which lets the toggles below pass optional template fields without a
// check of their own.
void Show(const engine::Ref<engine::UIPanel>& panel, bool on) {
    if (!panel) return;
    if (on) {
        panel->Show();
    } else {
        panel->Hide();
    }
}

engine::Canvas* CanvasOf(engine::Component* c) {
    return c ? c->GetComponent<engine::Canvas>() : nullptr;
}

engine::RectTransform* RectOf(engine::Component* c) {
    // Null as well when the component sits on a plain transform, so callers must test the result
    // even for a component that exists.
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Near enough to equal scales: a round hole.
bool Round(const engine::Vector3& s) {
    // A spotlight scaled {1.5, 1.5} counts as round, one scaled {1.5, 3.0} does not. LateUpdate
    // hands the answer to the mask along with the hole.
    return std::fabs(s.x - s.y) < 0.001f;
}

}  // namespace

// ---- creation and set-up ----

void LevelUIManager::Awake() {
    // The background is drawn by the table's camera, behind the cards.
    if (Background) {
        engine::Canvas* bg = Background->canvas() ? Background->canvas()->rootCanvas() : nullptr;
        engine::Camera* camera = MainCamera ? MainCamera.get() : engine::Camera::main();
        // A camera already assigned to the root canvas is kept; the table's camera fills in just
        // where the canvas needs one and has none.
        if (bg && camera && bg->renderMode() == engine::RenderMode::ScreenSpaceCamera && !bg->worldCamera())
            bg->SetWorldCamera(camera);
    }
    const LevelInfo* level = CurrentLevel();
    const bool master = IsMasterLevel();
    // The master mode decides before the level does, so a master level shows bg8 whatever
    // background its own data names.
    if (master) {
        StartRoutine(SetBG("bg8bundle", "bg8"));
    } else if (level) {
        StartRoutine(SetBG(level->BGBundleName, level->BGname));
    }
    Show(ItemButtonsElement, true);
    // The last argument marks this as the in-level row, so SetButtons leaves the slide positions
    // of the popup's buttons alone.
    if (ItemButtonController && level) ItemButtonController->SetButtons(level, master, false);
    ShowUndo = true;
    ZoomInFinished = false;
    ZoomOutFinished = false;
    levelMgRef = TableLink::Find();
}

void LevelUIManager::Start() {
    // The table's streak bar, lit by its tutorial spotlight.
    if (!ComboBarElement) {
        // Asks again in case the table could not be found yet during Awake.
        if (!levelMgRef) levelMgRef = TableLink::Find();
        engine::GameObject* bar = TableLink::ComboBarObject(levelMgRef.get());
        ComboBarElement = engine::Ref<engine::UIPanel>(bar ? bar->GetComponent<engine::UIPanel>() : nullptr);
    }
    StartRoutine(FirstFrame());
}

engine::Routine LevelUIManager::FirstFrame() {
    // The one-frame wait puts the first camera sizing after the scene's start-up. Until
    // ApplyCameraRule has run once, LateUpdate leaves the camera alone.
    co_await engine::Wait::Frame();
    if (ScreenButton) ScreenButton->onClick.Add(this, &LevelUIManager::ScreenButtonClicked);
    ApplyCameraRule();
}

// On screens taller than the target ratio the size grows in step with height over width, which
// keeps the visible width constant. At twice the target ratio the result is twice
// TargetCameraSize. Wider screens, and a window without area, get the scene's own size.
float LevelUIManager::CameraSizeFor(int pixelWidth, int pixelHeight, float sceneSize) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return sceneSize;
    const float r = static_cast<float>(pixelHeight) / static_cast<float>(pixelWidth);
    if (r > TargetHeightLengthRatio) return r / TargetHeightLengthRatio * TargetCameraSize;
    return sceneSize;
}

void LevelUIManager::ApplyCameraRule() {
    engine::Camera* camera = MainCamera ? MainCamera.get() : engine::Camera::main();
    if (!camera) return;
    // The scene's size is stored once, before the first change. Reading it again on a later resize
    // would take an already adjusted size as the base.
    if (!_cameraRuleOn) {
        _sceneCameraSize = camera->orthographicSize();
        _cameraRuleOn = true;
    }
    _screenWidth = engine::Screen::width();
    _screenHeight = engine::Screen::height();
    camera->SetOrthographicSize(CameraSizeFor(_screenWidth, _screenHeight, _sceneCameraSize));
}

void LevelUIManager::LateUpdate() {
    // A desktop window can be resized (a phone cannot): the rule follows, from the scene's own size.
    if (_cameraRuleOn &&
        (engine::Screen::width() != _screenWidth || engine::Screen::height() != _screenHeight))
        ApplyCameraRule();

    // The mask is dark except over every lit spotlight.
    engine::SpotlightMask* mask = DarkMaskedImage.get();
    if (!mask || !mask->gameObject()->activeInHierarchy()) return;
    // Holes are rebuilt every frame, so they follow spotlights that are still zooming or moving.
    mask->ClearHoles();
    auto hole = [mask](engine::RectTransform* rt) {
        // Switching a spotlight's object off is enough to close its hole on the next frame.
        if (rt && rt->gameObject()->activeInHierarchy())
            mask->AddHoleAround(rt, 0.0f, Round(rt->localScale()));
    };
    hole(HighLightRect());
    if (HighLight2) hole(dynamic_cast<engine::RectTransform*>(HighLight2->transform()));
    for (auto& [id, rt] : HighLights)
        hole(rt.get());
}

// Both names are taken by value because the routine goes on after the caller's strings may be
// gone.
engine::Routine LevelUIManager::SetBG(std::string bundleName, std::string bgName) {
    if (bundleName.empty() || bgName.empty()) co_return;
    DownloadManage* downloads = DownloadManage::Instance;
    auto pathOf = [downloads](const std::string& name) {
        return downloads ? downloads->CheakRes(name, false, 0) : std::string();
    };
    std::string path = pathOf(bundleName);
    // The sprite name has to change together with the path, since the bg1 bundle is searched for
    // bgName below. bundleName stays as it was, so the warning names the background that was asked
    // for.
    if (path.empty()) {
        // Not on the device yet (its download is queued): the built-in background.
        path = pathOf("bg1bundle");
        bgName = "bg1";
    }
    std::shared_ptr<engine::AssetBundle> bundle =
        path.empty() ? nullptr : DUtility::AssetBundleManager::Instance().LoadFromFile(path, true);
    // A bundle that does not open (a damaged download) is a missing sprite: the scene's background stays.
    if (!bundle) {
        engine::Log::Warning("Level background bundle unreadable: " + bundleName);
        co_return;
    }
    // Sprites::Find is given just a name, so Contains first confirms that this bundle carries the
    // sprite.
    const engine::Sprite* sprite = bundle->Contains(bgName) ? engine::Sprites::Find(bgName) : nullptr;
    if (bgName == "bg1") SetActive(bg1Object, true);
    co_await engine::Wait::Frame();
    // The sprite is still used below, so the unload has to leave assets that are already loaded
    // alive; the argument must stay false.
    bundle->Unload(false);
    if (!sprite || !Background) co_return;
    Background->SetSprite(sprite);
    engine::RectTransform* rt = Background->rectTransform();
    auto* parent = rt ? dynamic_cast<engine::RectTransform*>(rt->parent()) : nullptr;
    const float h = rt ? rt->rect().height : 0.0f;
    // Enlarges a background that is too short and never shrinks one. With a parent 1200 high and a
    // background 1080 high, k is about 1.11, applied to both axes to keep the picture's
    // proportions.
    if (parent && h > 0.0f && parent->rect().height > h) {
        const float k = parent->rect().height / h;
        rt->SetLocalScale({k, k, k});
    }
}

// ---- stock counter and End Game ----

void LevelUIManager::ToggleLeftCardCount(bool onOff) {
    Show(CardLeftCountElement, onOff);
}

void LevelUIManager::ChangeLeftCardCount(int count) {
    // An empty stock hides the counter instead of showing 0. A later positive count changes the
    // text but does not show the panel again; ToggleLeftCardCount does that.
    if (count <= 0) {
        Show(CardLeftCountElement, false);
        return;
    }
    SetText(CardLeftCountText, std::to_string(count));
}

void LevelUIManager::ToggleEndGame(bool onOff) {
    Show(EndGameElement, onOff);
}

// ---- usage banners ----

void LevelUIManager::ShowCardUsage(CardType type, std::function<void()> afterAnimation) {
    // Booster presses are locked from here until BannerHidden unlocks them, so no second booster
    // starts during the banner.
    if (ItemButtonController) ItemButtonController->ToggleButtonsActive(false);
    std::string icon;
    std::string text;
    // NORMAL 0, WILD 1, UNLOCKSAND 2, LIGHTNING 3, POPBLACK 4, POPRED 5, FLOWER 6
    switch (static_cast<std::int32_t>(type)) {
        case 1:
            icon = WildCardIcon;
            text = engine::Localization::Get("Wild Card!!!");
            break;
        case 3:
            icon = LightningIcon;
            text = engine::Localization::Get("Chain Lightning!!!");
            break;
        case 4:
            icon = UnlockBlackIcon;
            text = "Unlock All Black!!!";
            break;
        case 5:
            icon = UnlockRedIcon;
            text = "Unlock All Red!!!";
            break;
        case 6:
            icon = FlowerIcon;
            text = engine::Localization::Get("Lucky! Got 3 bonus cards!");
            break;
        // Other types keep the banner's previous icon and text, but the banner still runs, so
        // afterAnimation is still called.
        default:
            break;
    }
    if (!icon.empty() && ItemUsageImage) ItemUsageImage->SetSprite(icon);
    if (!text.empty()) SetText(ItemUsageText, text);
    ShowBanner(std::move(afterAnimation), false);
}

// Same course as ShowCardUsage, but the icon comes from the inventory's item and the text from a
// localization key. A type without a key leaves the old text in place.
void LevelUIManager::ShowItemUsage(ItemType type, std::function<void()> afterAnimation) {
    if (ItemButtonController) ItemButtonController->ToggleButtonsActive(false);
    const char* term = nullptr;
    switch (type) {
        case ItemType::ThirtySecond:
            term = "Extra 30s!!";
            break;
        case ItemType::DoubleCombo:
            term = "Double Combo!!";
            break;
        case ItemType::RevealAll:
            term = "Eagle's Eye!!";
            break;
        case ItemType::Axe:
            term = "Chop!!!";
            break;
        case ItemType::Sunshine:
            term = "Sun shines above!!";
            break;
        case ItemType::Hammer:
            term = "Hammer Fall!!";
            break;
        case ItemType::Photoscope:
            term = "Let me see";
            break;
        default:
            break;
    }
    if (InventoryManager::Instance != nullptr) {
        if (const Item* item = InventoryManager::Instance->GetItem(type); item && ItemUsageImage)
            ItemUsageImage->SetSprite(SpriteByRef(item->BannerIcon));
    }
    if (term) SetText(ItemUsageText, engine::Localization::Get(term));
    // The thirty-second booster is the one whose button is reset once its banner has gone.
    ShowBanner(std::move(afterAnimation), type == ItemType::ThirtySecond);
}

void LevelUIManager::ShowBanner(std::function<void()> afterAnimation, bool resetThirtySecond) {
    // With no banner object the closing steps run at once. Skipping them would leave the booster
    // buttons locked and the caller waiting for its callback.
    if (!ItemUsageElemnt) {
        BannerHidden(std::move(afterAnimation), resetThirtySecond);
        return;
    }
    // An older banner's callback must never fire for this one.
    ItemUsageElemnt->onHidden.RemoveAll();
    ItemUsageElemnt->onHidden.Add(
        this, [this, afterAnimation, resetThirtySecond] { BannerHidden(afterAnimation, resetThirtySecond); });
    ItemUsageElemnt->Show();
}

// The callback runs first, while the buttons are still locked, so the booster's effect is applied
// before the player can press another. Unlocking comes last.
void LevelUIManager::BannerHidden(std::function<void()> afterAnimation, bool resetThirtySecond) {
    if (afterAnimation) afterAnimation();
    if (resetThirtySecond && ItemButtonController) ItemButtonController->ResetButton(ItemType::ThirtySecond);
    if (ItemButtonController) ItemButtonController->ToggleButtonsActive(true);
}

// ---- side panels ----

engine::Routine LevelUIManager::PrepareUI(std::function<void()> OnTopRightShow) {
    if (ShowTopRight && ItemElement && !_itemElementRemoved) {
        // The callback is attached before Show, so it is in place whenever the panel reports that
        // it is shown.
        ItemElement->onShown.Add(this, [OnTopRightShow] {
            if (OnTopRightShow) OnTopRightShow();
        });
        ItemElement->Show();
    }
    if (ShowLightning) Show(LightningCardElement, true);
    if (ShowWild) {
        co_await engine::Wait::Seconds(0.2f);
        Show(WildCardElement, true);
    }
    // The check below comes 1 second after the rows are shown, or 1.2 seconds after the start when
    // the wild card row adds its own 0.2.
    co_await engine::Wait::Seconds(1.0f);
    // Won within its first second: the rows go again.
    if (PlayerStatusData::Instance != nullptr && !PlayerStatusData::Instance->IsInGame) {
        for (const engine::Ref<engine::UIPanel>* p :
             {&ItemElement, &LightningCardElement, &WildCardElement, &TotemElement}) {
            if (*p && (*p)->IsVisible()) (*p)->Hide();
        }
    }
}

void LevelUIManager::ToggleWildCardElement(bool toggle) {
    Show(WildCardElement, toggle);
}

void LevelUIManager::ToggleLightningCardElement(bool toggle) {
    Show(LightningCardElement, toggle);
}

void LevelUIManager::ToggleItemElement(bool toggle) {
    if (!ItemElement || _itemElementRemoved) return;
    // The first hide removes the row for the rest of the level.
    ItemElement->onHidden.Add(this, [this] {
        // The flag is set before the object is destroyed, so later calls to ToggleItemElement and
        // PrepareUI skip the row without relying on the Ref having become null.
        _itemElementRemoved = true;
        if (ItemElement) engine::GameObject::Destroy(ItemElement->gameObject());
    });
    Show(ItemElement, toggle);
}

void LevelUIManager::ShowCardCaseElement() {
    Show(CardCaseElement, true);
    // The undo button's child moves up when the card case appears. The count is tested first
    // because GetChild(0) needs a child.
    if (UndoElement && UndoElement->transform()->childCount() > 0)
        UndoElement->transform()->GetChild(0)->SetLocalPosition({0.0f, 100.0f, 0.0f});
}

void LevelUIManager::ShowTotemElement() {
    Show(TotemElement, true);
}

// For the end of a level. istest is passed on as setActiveFalse, which switches the undo object
// off outright instead of just hiding its panel. The booster row hidden here does not come back,
// as its first hide destroys it.
void LevelUIManager::TurnOffAllUI(bool istest) {
    Show(EndGameElement, false);
    ToggleAddCard(false, false);
    ToggleUndoButton(false, istest);
    Show(CardCaseElement, false);
    Show(WildCardElement, false);
    Show(LightningCardElement, false);
    ToggleItemElement(false);
    Show(CardLeftCountElement, false);
    // Drops tutorials that wait for these panels to appear; otherwise a panel finishing its
    // entrance late would start a spotlight on a finished level.
    if (AddCardElement) AddCardElement->onShown.RemoveAll();
    if (AddCardElement2) AddCardElement2->onShown.RemoveAll();
    HideAdd3CardsTutorial();
    HideAdd5Tutorial();
    if (GivePropsPanel) GivePropsPanel->HidePanel();
}

engine::Routine LevelUIManager::ThrowAxe(std::function<void()> endAction) {
    if (AxeHitParticles) {
        AxeHitParticles->gameObject()->SetActive(true);
        AxeHitParticles->Play();
    }
    // The wait and endAction happen even without particles, so the caller's next step does not
    // depend on the effect being set up.
    co_await engine::Wait::Seconds(AxeAnimationTime);
    if (endAction) endAction();
    if (AxeHitParticles) AxeHitParticles->gameObject()->SetActive(false);
}

// ---- pearls ----

void LevelUIManager::UpdatePeaelText(int old) {
    const int target = PlayerStatusData::Instance ? PlayerStatusData::Instance->CurrentPear : old;
    // The running number is shared by both tween functions and must outlive this call, hence the
    // shared pointer. Without player data the target equals old, so the label stays at that
    // number.
    auto value = std::make_shared<int>(old);
    engine::Ref<engine::Text> label = pearlCount;
    engine::Tween::To<int>([value] { return *value; },
                           [value, label](int v) {
                               *value = v;
                               if (label) label->SetText(PearlCountChange(v));
                           },
                           target, 0.5f)
        .SetTarget(this);
}

// Integer division drops digits before the text is formatted, so a count is never rounded up.
// 12345 / 100 is 123, shown as 12.3K; 999999 gives 999.9K rather than 1000.0K; 1000000 starts the
// next unit at 1.0M.
std::string LevelUIManager::PearlCountChange(int p) {
    char buf[32];
    if (p < 10000) return std::to_string(p);
    if (p < 1000000) {
        std::snprintf(buf, sizeof buf, "%.1fK", (p / 100) * 0.1);
    } else if (p < 1000000000) {
        std::snprintf(buf, sizeof buf, "%.1fM", (p / 100000) * 0.1);
    } else {
        std::snprintf(buf, sizeof buf, "%.1fB", (p / 100000000) * 0.1);
    }
    return buf;
}

// ---- level-begin popup ----

void LevelUIManager::ShowLevelSelectUI() {
    SceneTransitor* transitor = SceneTransitor::Instance();
    const LevelInfo* level = CurrentLevel();
    if (!transitor || !level) return;
    // An Atlantis level has no level-begin popup: it starts again at once.
    if (transitor->isAtlantisLevel) {
        transitor->LoadAtlantisLevel(level);
        return;
    }
    // The popup is fetched once and reused, so a second request opens it directly, without the
    // frame of delay.
    if (_levelSelectUI) {
        OpenLevelSelectUI();
        return;
    }
    DUtility::DResourceManager* resources = DUtility::DResourceManager::Instance;
    LevelSelectUI* ui = resources ? resources->GetLevelSelect() : nullptr;
    if (ui == nullptr) {
        // Without the popup the level starts again as its Play would.
        engine::Log::Warning("Level select popup unavailable: the level starts again");
        PersistentData* progress = PersistentData::Instance();
        if (!progress) return;
        if (IsMasterLevel()) {
            // The master index is raised by one here just as in OpenLevelSelectUI, so both ways of
            // starting again name the same level.
            transitor->LoadLevel(level, progress->GetCurrentMasterLevelIndex() + 1, true);
        } else {
            transitor->LoadLevel(level, progress->GetCurrentLevelIndex(), false);
        }
        return;
    }
    if (levelSelectUIParent) ui->transform()->SetParent(levelSelectUIParent.get(), false);
    _levelSelectUI = engine::Ref<LevelSelectUI>(ui);
    StartRoutine(OpenLevelSelectUINextFrame());
}

engine::Routine LevelUIManager::OpenLevelSelectUINextFrame() {
    co_await engine::Wait::Frame();
    OpenLevelSelectUI();
}

void LevelUIManager::OpenLevelSelectUI() {
    // Everything is fetched again because the delayed path arrives a frame later, when the popup
    // or the current level may no longer be there.
    LevelSelectUI* ui = _levelSelectUI.get();
    PersistentData* progress = PersistentData::Instance();
    const LevelInfo* level = CurrentLevel();
    if (!ui || !progress || !level) return;
    if (IsMasterLevel()) {
        ui->Open(level, progress->GetCurrentMasterLevelIndex() + 1,
                 &progress->GetCurrentMasterLevelProgression(), true);
    } else {
        ui->Open(level, progress->GetCurrentLevelIndex(), &progress->GetCurrentLevelProgression(), false);
    }
}

// ---- tutorial forwarding ----

void LevelUIManager::ShowTutorialText(const std::string& message, engine::Vector3 pos) {
    if (tutorialBanner) tutorialBanner->Show(message, pos);
}

void LevelUIManager::ShowTutorialTextArrows(bool b) {
    if (tutorialBanner) tutorialBanner->ShowArrows(b);
}

void LevelUIManager::HideTutorialMessage() {
    if (tutorialBanner) tutorialBanner->Hide();
}

void LevelUIManager::AddTutorialItem(int count) {
    if (ItemButton1) ItemButton1->AddItemCount(count);
}

// true lets the player act: it switches the invisible blocker off, and false switches it on.
void LevelUIManager::ToggleBlockUserAction(bool toggle) {
    SetActiveOf(InvisibleBlock, !toggle);
}

void LevelUIManager::TutorialItemClicked() {
    if (OnTutorialItemClicked.HasListeners()) OnTutorialItemClicked.Invoke();
}

void LevelUIManager::AddWildCardClicked() {
    if (OnWildCardClicked.HasListeners()) OnWildCardClicked.Invoke();
}

void LevelUIManager::CardCaseClicked() {
    if (OnCardCaseClicked.HasListeners()) OnCardCaseClicked.Invoke();
}

void LevelUIManager::ScreenButtonClicked() {
    if (OnScreenClicked.HasListeners()) OnScreenClicked.Invoke();
}

// ---- spotlight, holes and arrows ----

engine::RectTransform* LevelUIManager::HighLightRect() const {
    return RectOf(HighLight.get());
}

// The override lets the canvas sort by its own order, 101, instead of its parent's, which raises
// the highlighted control while its spotlight is on.
void LevelUIManager::LiftCanvas(engine::Canvas* canvas) {
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(101);
}

// With noDrop the canvas keeps its own sorting at order 5; otherwise it returns to the order of
// its parent.
void LevelUIManager::DropCanvas(engine::Canvas* canvas, bool noDrop) {
    if (!canvas) return;
    if (noDrop) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(5);
    } else {
        canvas->SetOverrideSorting(false);
    }
}

// Switching on shrinks the hole from scale 20 down to size, and switching off grows it back before
// hiding it. A sizeY of 0 means the height equals size, giving a round hole. LiftingCanvas may be
// null, in which case no sorting changes.
void LevelUIManager::ToggleHighlight(engine::Transform* targetTransform, engine::Canvas* LiftingCanvas,
                                     float size, bool toggle, std::function<void()> onInAnimaionFinish,
                                     bool noDrop, float sizeY) {
    engine::RectTransform* hl = HighLightRect();
    engine::Ref<engine::Canvas> canvas(LiftingCanvas);
    if (toggle) {
        if (!hl || !targetTransform) return;
        // Target and canvas are held as Refs because either may be destroyed before the zoom ends.
        engine::Ref<engine::Transform> target(targetTransform);
        hl->SetPosition(targetTransform->position());
        hl->SetLocalScale({20.0f, 20.0f, 1.0f});
        hl->gameObject()->SetActive(true);
        SetActiveOf(DarkMaskedImage, true);
        const float h = sizeY != 0.0f ? sizeY : size;
        // Remembers how many times the spotlight had been switched off. If that was 3 and an off
        // arrives during the zoom, the counter reads 4 on completion and the lift is skipped, so a
        // control is not left raised after its spotlight has gone.
        const std::uint64_t offs = _highlightOffs;
        engine::Tween::Scale(hl, {size, h, 1.0f}, ZoomingTime)
            .OnComplete(this, [this, canvas, target, offs, onInAnimaionFinish] {
                // Switched off while zooming in: nothing is lifted and no arrow points.
                if (offs == _highlightOffs) {
                    LiftCanvas(canvas.get());
                    if (TutorialArrowObject && target) {
                        TutorialArrowObject->transform()->SetPosition(target->position());
                        TutorialArrowObject->SetActive(true);
                    }
                }
                // The flag and the callback follow even after a cancelled zoom, so a tutorial step
                // waiting on either one can go on.
                ZoomInFinished = true;
                if (onInAnimaionFinish) onInAnimaionFinish();
            });
        return;
    }
    // Counted before anything else, so a zoom-in that is still running sees the change. The canvas
    // drops at once, while the hole and the mask stay until the zoom-out ends.
    ++_highlightOffs;
    DropCanvas(LiftingCanvas, noDrop);
    SetActive(TutorialArrowObject, false);
    if (!hl) return;
    engine::Tween::Scale(hl, {20.0f, 20.0f, 20.0f}, ZoomingTime).OnComplete(this, [this] {
        SetActiveOf(HighLight, false);
        SetActiveOf(DarkMaskedImage, false);
        ZoomOutFinished = true;
    });
}

void LevelUIManager::ToggleHighlight2(Card* c, engine::Transform* targetTransform0, float size0, float sizeY0,
                                      engine::Canvas* LiftingCanvas0, engine::Transform* targetTransform1,
                                      engine::Canvas* LiftingCanvas1, float size1, bool toggle,
                                      std::function<void()> onInAnimaionFinish, bool noDrop, float sizeY) {
    // Drives the second hole here, then leaves the first hole, the mask and the callback to
    // ToggleHighlight. The second hole has its own off counter, which works as the first one's
    // does.
    engine::GameObject* cardObject = c ? TableLink::CardObject(c) : nullptr;
    auto* hl2 = HighLight2 ? HighLight2->transform() : nullptr;
    if (toggle) {
        if (hl2 && targetTransform0) {
            hl2->SetPosition(targetTransform0->position());
            hl2->SetLocalScale({20.0f, 20.0f, 1.0f});
            HighLight2->SetActive(true);
            // A nonzero sizeY sets the height of both holes. With 0, as the totem calls pass, the
            // second hole uses sizeY0 and comes out 1.5 by 3.0.
            const float h0 = sizeY != 0.0f ? sizeY : sizeY0;
            engine::Ref<engine::Canvas> canvas(LiftingCanvas0);
            // The second hole's canvas is raised and dropped just when a card is given; without
            // one its sorting stays untouched.
            const bool lift = cardObject != nullptr;
            const std::uint64_t offs = _highlight2Offs;
            engine::Tween::Scale(hl2, {size0, h0, 1.0f}, ZoomingTime)
                .OnComplete(this, [this, canvas, lift, offs] {
                    if (lift && offs == _highlight2Offs) LiftCanvas(canvas.get());
                });
        }
        if (cardObject) {
            // The card is drawn by sprite renderers rather than by a canvas, so it is raised
            // through its sorting layer. Switching off puts the layer back to Default.
            for (auto* r : cardObject->GetComponentsInChildren<engine::SpriteRenderer>(true))
                r->SetSortingLayerName("Foreground");
        }
    } else {
        ++_highlight2Offs;
        if (cardObject) DropCanvas(LiftingCanvas0, noDrop);
        if (hl2) {
            engine::Tween::Scale(hl2, {20.0f, 20.0f, 20.0f}, ZoomingTime).OnComplete(this, [this] {
                SetActive(HighLight2, false);
            });
        }
        if (cardObject) {
            for (auto* r : cardObject->GetComponentsInChildren<engine::SpriteRenderer>(true))
                r->SetSortingLayerName("Default");
        }
    }
    ToggleHighlight(targetTransform1, LiftingCanvas1, size1, toggle, std::move(onInAnimaionFinish), noDrop,
                    sizeY);
    if (engine::RectTransform* hl = HighLightRect()) {
        // The hole took over the target's world position, including its depth, so the depth is set
        // back to the canvas plane.
        engine::Vector3 p = hl->localPosition();
        p.z = 0.0f;
        hl->SetLocalPosition(p);
    }
}

// Spotlight and pointing hint are switched together, so the caller must pass false later to end
// both.
void LevelUIManager::ToggleItemHighlight(bool toggle, CardHintManager* cardHintManager) {
    if (!ItemButton1) return;
    ToggleHighlight(ItemButton1->transform(), Item1Canvas.get(), 1.0f, toggle);
    TableLink::ToggleItemHint(cardHintManager, ItemButton1->transform(), toggle);
}

void LevelUIManager::ToggleCardCaseHighlight(bool toggle, bool noDrop) {
    if (!CardCaseButton) return;
    ToggleHighlight(CardCaseButton->transform(), CanvasOf(CardCaseElement.get()), 2.0f, toggle, nullptr,
                    noDrop);
}

void LevelUIManager::ToggleWildCardItemHighlight(bool toggle, CardHintManager* cardHintManager) {
    if (!WildCardButton) return;
    ToggleHighlight(WildCardButton->transform(), CanvasOf(WildCardElement.get()), 1.5f, toggle);
    TableLink::ToggleItemHint(cardHintManager, WildCardButton->transform(), toggle);
}

void LevelUIManager::ToggleComboBarHightlight(bool toggle) {
    if (!ComboBarElement) return;
    engine::Canvas* canvas = CanvasOf(ComboBarElement.get());
    // A wide, flat hole: 2.3 across and 0.8 high.
    ToggleHighlight(ComboBarElement->transform(), canvas, 2.3f, toggle, nullptr, false, 0.8f);
    // Switching off has just cleared the canvas's own sorting, but the streak bar needs to keep
    // it, so it is set again at order 0.
    if (!toggle && canvas) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(0);
    }
}

void LevelUIManager::ToggleUndoItemHightlight(bool toggle) {
    if (!UndoButton) return;
    ToggleHighlight(UndoButton->transform(), CanvasOf(UndoElement.get()), 1.5f, toggle);
}

void LevelUIManager::ToggleMasterItemHightlight(bool toggle, engine::Transform* position,
                                                engine::Canvas* canvas) {
    ToggleHighlight(position, canvas, 2.0f, toggle);
}

void LevelUIManager::ToggleTotemHightlight(bool toggle, CardHintManager* cardHintManager, Card* c) {
    // The second hole is placed on the totem row's first child, so an empty row has nothing to
    // light.
    if (!TotemElement || TotemElement->transform()->childCount() == 0) return;
    engine::Transform* first = TotemElement->transform()->GetChild(0);
    engine::Canvas* canvas = CanvasOf(TotemElement.get());
    // Both holes share the totem canvas. The first hole lies on StackPosition, the second on the
    // totem, whose card c is raised along with it.
    ToggleHighlight2(c, first, 1.5f, 3.0f, canvas, StackPosition.get(), canvas, 1.5f, toggle, nullptr, false,
                     0.0f);
    if (first->childCount() > 0) TableLink::ToggleItemHint(cardHintManager, first->GetChild(0), toggle);
}

// Without a card the totem canvas is passed but not raised; the canvas that rises is the card
// case's, for the hole on StackPosition.
void LevelUIManager::ToggleTotemHightlight(bool toggle) {
    if (!TotemElement || TotemElement->transform()->childCount() == 0) return;
    engine::Transform* first = TotemElement->transform()->GetChild(0);
    ToggleHighlight2(nullptr, first, 1.5f, 3.0f, CanvasOf(TotemElement.get()), StackPosition.get(),
                     CanvasOf(CardCaseElement.get()), 1.5f, toggle, nullptr, false, 0.0f);
}

// Hides everything at once without a zoom and leaves canvas sorting as it is.
void LevelUIManager::TurnOffHighlight() {
    SetActive(HighLight2, false);
    SetActiveOf(HighLight, false);
    SetActiveOf(DarkMaskedImage, false);
    SetActive(TutorialArrowObject, false);
}

void LevelUIManager::ShowDarkMasked(bool b) {
    SetActiveOf(DarkMaskedImage, b);
}

// Turns pixels measured from the screen's corner into canvas units measured from its centre. On a
// 960 by 540 screen with a 1920 by 1080 canvas, (720, 135) gives (0.75 - 0.5) * 1920 = 480 and
// (0.25 - 0.5) * 1080 = -270. A screen without area gives the centre.
engine::Vector2 LevelUIManager::ScreenToCanvas(engine::Vector3 pos) const {
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    engine::Vector2 canvas = masterCanvas ? masterCanvas->rect().size() : engine::Vector2(1920.0f, 1080.0f);
    if (sw <= 0.0f || sh <= 0.0f) return {0.0f, 0.0f};
    return {(pos.x / sw - 0.5f) * canvas.x, (pos.y / sh - 0.5f) * canvas.y};
}

void LevelUIManager::ShowHighLight(int id, engine::Vector3 pos, bool b, float x, float y) {
    auto it = HighLights.find(id);
    // Each id owns one copy, made on first use and reused later. An entry whose object has been
    // destroyed counts as absent and is replaced.
    if (it == HighLights.end() || !it->second) {
        engine::RectTransform* source = HighLightRect();
        engine::Transform* parent = source ? source->parent() : transform();
        engine::GameObject* copy = engine::Templates::Instantiate(kHighLightTemplate, parent);
        auto* rt = copy ? dynamic_cast<engine::RectTransform*>(copy->transform()) : nullptr;
        if (!rt) return;
        // A new hole starts at scale 0, so it grows to its size instead of appearing whole.
        rt->SetLocalScale({0.0f, 0.0f, 0.0f});
        rt->SetAsFirstSibling();
        it = HighLights.insert_or_assign(id, engine::Ref<engine::RectTransform>(rt)).first;
    }
    engine::RectTransform* rt = it->second.get();
    rt->SetAnchoredPosition(ScreenToCanvas(pos));
    if (b) {
        rt->gameObject()->SetActive(true);
        engine::Tween::Scale(rt, {x, y, 1.0f}, 0.3f);
    } else {
        // The object is switched off after the shrink, since LateUpdate stops cutting a hole for
        // an inactive one. The Ref covers a copy destroyed in the meantime.
        engine::Ref<engine::RectTransform> keep(rt);
        engine::Tween::Scale(rt, 0.0f, 0.3f).OnComplete(this, [keep] {
            if (keep) keep->gameObject()->SetActive(false);
        });
    }
}

void LevelUIManager::ShowArrows(int id, engine::Vector3 pos, bool b, float distance, float angle) {
    auto it = arrows.find(id);
    if (it == arrows.end() || !it->second) {
        engine::RectTransform* source = RectOf(arrow.get());
        engine::Transform* parent = source ? source->parent() : transform();
        engine::GameObject* copy = engine::Templates::Instantiate(kArrowTemplate, parent);
        auto* rt = copy ? dynamic_cast<engine::RectTransform*>(copy->transform()) : nullptr;
        if (!rt) return;
        it = arrows.insert_or_assign(id, engine::Ref<engine::RectTransform>(rt)).first;
    }
    engine::RectTransform* rt = it->second.get();
    const float theta = angle * engine::Mathf::Deg2Rad;
    // The direction from the target to the arrow. An angle of 0 gives (0, -1), so a distance of
    // 100 puts the arrow 100 units below its target; 90 gives (1, 0), to the right.
    const engine::Vector2 away(std::sin(theta), -std::cos(theta));
    const std::string tweenId = "arrows" + std::to_string(id);
    // Two sequences on one arrow would drift it: the running one goes first.
    engine::Tween::Kill(tweenId);
    // The position is set anew after the kill, because a stopped bob leaves the arrow somewhere
    // along its path.
    rt->SetAnchoredPosition(ScreenToCanvas(pos) + away * distance);
    rt->SetLocalEulerAngles({0.0f, 0.0f, angle});
    if (b) {
        rt->gameObject()->SetActive(true);
        rt->SetLocalScale({1.0f, 1.0f, 1.0f});
        // The arrow moves 20 units towards its target and back while it stretches. At a distance
        // of 100 it swings between 100 and 80. The loop has no end of its own, so it carries an id
        // by which ShowArrows and HideAllArrows can stop it.
        engine::Sequence::Create()
            .Append(engine::Tween::Scale(rt, {0.9f, 1.1f, 1.0f}, 0.5f))
            .Join(engine::UITween::AnchorPos(rt, rt->anchoredPosition() - away * 20.0f, 0.5f))
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(tweenId)
            .SetTarget(rt);
    } else {
        rt->gameObject()->SetActive(false);
        rt->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void LevelUIManager::HideAllArrows() {
    for (auto& [id, rt] : arrows) {
        // Stopped before the null test, so an arrow that has been destroyed does not leave its
        // endless loop behind. Hidden arrows stay in the map for reuse.
        engine::Tween::Kill("arrows" + std::to_string(id));
        if (!rt) continue;
        rt->gameObject()->SetActive(false);
        rt->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void LevelUIManager::ToggleDarkMaskedClick(engine::Vector3 pos, bool b, std::function<void()> click) {
    if (!DarkMaskedClick) return;
    if (b) {
        if (auto* rt = RectOf(DarkMaskedClick.get())) rt->SetAnchoredPosition(ScreenToCanvas(pos));
        if (click) DarkMaskedClick->onClick.Add(this, std::move(click));
        DarkMaskedClick->gameObject()->SetActive(true);
    } else {
        // Switching off clears all of the button's handlers, so the click given for one tutorial
        // step does not carry over to the next.
        DarkMaskedClick->onClick.RemoveAll();
        DarkMaskedClick->gameObject()->SetActive(false);
    }
}

// ---- undo and add-cards prices ----

std::string LevelUIManager::MoneyDisplay(float amount) {
    // Anything within 0.1 of zero reads FREE, which is how a price set to 0 becomes a label. Below
    // 10,000 the amount is written out; from there on it is given in whole thousands.
    if (std::fabs(static_cast<double>(amount)) < 0.1) return engine::Localization::Get("FREE");
    if (amount < 10000.0f) return PlayerMoneyManager::FormatN0(amount);
    // Halves go to the even neighbour (12,500 reads 12K, 13,500 reads 14K).
    const double k = std::nearbyint(static_cast<double>(amount) / 1000.0);
    return std::to_string(static_cast<long long>(k)) + "K";
}

// Resets both prices for a level. A level cost of 1000 makes the undo 1000 and the extra cards
// 2000. It must run before the update methods, which add shares of _levelCost.
void LevelUIManager::SetLevelCost(float levelCost) {
    _levelCost = levelCost;
    _undoCost = levelCost;
    SetText(UndoCostText, MoneyDisplay(GetUndoCost()));
    _addCardCost = 2.0f * levelCost;
    SetText(AddCardCostText, MoneyDisplay(_addCardCost));
}

// Atlantis levels charge a fixed 1000. _undoCost still changes underneath but has no effect on the
// price there.
float LevelUIManager::GetUndoCost() const {
    return IsAtlantisLevel() ? 1000.0f : _undoCost;
}

// With a level cost of 1000, paid undos go from 1000 to 1500 to 2000. A free one sets the stored
// price back to 500, so the next paid update adds 500 and lands on 1000, the full starting price.
void LevelUIManager::UpdateUndoCost(bool FreeUndo) {
    if (!FreeUndo) {
        SetActiveOf(CostBg, true);
        _undoCost += 0.5f * _levelCost;
        SetText(UndoCostText, MoneyDisplay(GetUndoCost()));
        return;
    }
    SetActiveOf(CostBg, false);
    SetText(UndoCostText, MoneyDisplay(0.0f));
    _undoCost = 0.5f * _levelCost;
}

void LevelUIManager::UpdateAddCardCost(bool isfree, bool delay) {
    // The price rises by one level cost per paid use, say from 2000 to 3000. A free use sets it to
    // 1000, so the next paid update returns it to 2000. A price of 0, which ShowAddCardsTutorial
    // sets, stays 0 through both kinds of update and reads FREE.
    if (std::fabs(_addCardCost) > 0.1f) {
        if (isfree) {
            _addCardCost = _levelCost;
            SetText(AddCardCostText, "FREE");
            return;
        }
        _addCardCost += _levelCost;
    } else if (isfree) {
        SetText(AddCardCostText, "FREE");
        return;
    }
    // Only the label waits; the price itself has already changed.
    if (delay) {
        StartRoutine(DelayedAddCardCostText());
    } else {
        SetText(AddCardCostText, MoneyDisplay(_addCardCost));
    }
}

engine::Routine LevelUIManager::DelayedAddCardCostText() {
    co_await engine::Wait::Seconds(1.0f);
    // Reads the price after the wait, so a change made during that second is shown too.
    SetText(AddCardCostText, MoneyDisplay(_addCardCost));
}

// setActiveFalse acts even when ShowUndo is off, while the rest of the method does not.
void LevelUIManager::ToggleUndoButton(bool onOff, bool setActiveFalse) {
    if (setActiveFalse && UndoElement) UndoElement->gameObject()->SetActive(false);
    if (!ShowUndo) return;
    Show(UndoElement, onOff);
    // During free time the countdown owns the badge and the label, so owned undos are not shown
    // over it.
    if (undoFreeTime > 0) return;
    const int count = OwnedCount(ItemType::Undo);
    if (count <= 0) {
        SetActive(UndoNum, false);
        return;
    }
    SetActive(UndoNum, onOff);
    SetText(UndoNumText, std::to_string(count));
    // An owned undo makes the next one free, so the label changes from a price to FREE.
    UpdateUndoCost(true);
}

void LevelUIManager::ToggleEnableUndoButton(bool onOff) {
    if (UndoButton) UndoButton->SetInteractable(onOff);
}

void LevelUIManager::SetUndoFreeTime(int time) {
    // Set before the rest because ToggleUndoButton reads it to keep the owned-undo badge hidden
    // while free time is left.
    undoFreeTime = time;
    SetActive(UndoFree, true);
    UpdateUndoCost(true);
    SetActive(UndoNum, false);
    StartRoutine(UndoFreeCountdown());
}

void LevelUIManager::UpdateUndoForFreeTime() {
    // Clamped at 0 so the clock never shows a negative time. 125 seconds read 2:05.
    const int t = undoFreeTime > 0 ? undoFreeTime : 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", t / 60, t % 60);
    SetText(UndoFreeText, engine::Localization::Get("FREE") + " " + buf);
}

engine::Routine LevelUIManager::UndoFreeCountdown() {
    UpdateUndoForFreeTime();
    // The clock starts with the first free undo.
    co_await engine::Wait::Until(undoFreeTimeRun);
    // Declared outside the if because the fade repeats without end and has to be stopped after the
    // countdown.
    engine::Tween fade;
    if (UndoFreeText) {
        fade = engine::UITween::Fade(UndoFreeText.get(), 0.5f, 0.5f)
                   .SetEase(engine::Ease::Linear)
                   .SetLoops(-1, engine::LoopType::Yoyo);
    }
    while (undoFreeTime > 0) {
        co_await engine::Wait::Seconds(1.0f);
        // A paused level timer pauses the free time.
        if (TableLink::TimerCounting(levelMgRef.get())) {
            // A second counts just when the table's timer is running as the wait ends, so the
            // displayed time matches play time.
            --undoFreeTime;
            UpdateUndoForFreeTime();
        }
    }
    SetActive(UndoFree, false);
    fade.Kill();
    // The count is read after the free time, as it may have changed meanwhile. With none left, the
    // paid update adds half the level cost to the half stored by SetUndoFreeTime, so charging
    // starts at the full level cost.
    const int count = OwnedCount(ItemType::Undo);
    if (count <= 0) {
        UpdateUndoCost(false);
        SetActive(UndoNum, false);
    } else {
        SetActive(UndoNum, true);
        SetText(UndoNumText, std::to_string(count));
        UpdateUndoCost(true);
    }
}

void LevelUIManager::ToggleAddCard(bool onOff, bool showAdd3Card) {
    Show(AddCardElement, onOff);
    const int count = OwnedCount(ItemType::AddFive);
    if (count <= 0) {
        SetActive(Add5CardNum, false);
    } else {
        SetActive(Add5CardNum, onOff);
        SetText(Add5CardNumText, std::to_string(count));
        // Owning an AddFive makes the extra cards free, whatever price had built up.
        UpdateAddCardCost(true, false);
    }
    // The three-card offer is hidden along with the main button, but showing it takes the caller's
    // consent and a video that is ready.
    if (!onOff) Show(AddCardElement2, false);
    if (!onOff || !showAdd3Card) return;
    if (!RewardedVideo::Ready()) return;
    Show(AddCardElement2, true);
    PlayerStatusData* status = PlayerStatusData::Instance;
    // The tutorial appears while no earlier run of it has been counted, cards have been added
    // before, and no card can be played on the waste. HideAdd3CardsTutorialCo raises
    // AdAddCardTimes, so it does not come back.
    if (status && status->AdAddCardTimes == 0 && status->AddCardTimes != 0 &&
        !TableLink::AnyCardPlaysOnWaste(levelMgRef.get()))
        ShowAdd3CardsTutorial();
}

void LevelUIManager::ShowAdd3CardsTutorial() {
    // Both buttons are locked until the panel has arrived, so a tap cannot get ahead of the
    // spotlight.
    if (Add5CardButton) Add5CardButton->SetInteractable(false);
    if (Add3CardButton) Add3CardButton->SetInteractable(false);
    if (AddCardElement2) {
        // ToggleAddCard has already called Show, so this handler depends on onShown firing later
        // than that call.
        AddCardElement2->onShown.Add(this, [this] {
            _add3TutorialOn = true;
            ShowTutorialText(
                engine::Localization::Get("Oops! Out of cards? You can also watch an AD for cards"),
                {0.0f, 0.0f, 0.0f});
            if (Add3CardButton) {
                // The skip button appears once the zoom has ended, not together with the text.
                ToggleHighlight(Add3CardButton->transform(), CanvasOf(AddCardElement2.get()), 1.5f, true,
                                [this] { SetActiveOf(SkipButton, true); });
            }
            // The handler serves one appearance; left in place, it would start the tutorial each
            // time the panel is shown.
            if (AddCardElement2) AddCardElement2->onShown.RemoveAll();
            if (Add5CardButton) Add5CardButton->SetInteractable(true);
            if (Add3CardButton) Add3CardButton->SetInteractable(true);
        });
    }
    // An id of 0 means not attached, so asking for the tutorial twice does not attach a second tap
    // handler.
    if (Add3CardButton && _add3TapListener == 0)
        _add3TapListener = Add3CardButton->onClick.Add(this, [this] { HideAdd3CardsTutorial(); });
}

void LevelUIManager::HideAdd3CardsTutorial() {
    // A tap or a TurnOffAllUI without a running tutorial ends here and does not raise
    // AdAddCardTimes.
    if (!_add3TutorialOn) return;
    StartRoutine(HideAdd3CardsTutorialCo());
}

engine::Routine LevelUIManager::HideAdd3CardsTutorialCo() {
    // Cleared before the first wait, so a second call in the same frame is turned away and the
    // tutorial is counted once.
    _add3TutorialOn = false;
    HideTutorialMessage();
    if (PlayerStatusData::Instance) PlayerStatusData::Instance->AdAddCardTimes += 1;
    if (Add3CardButton)
        ToggleHighlight(Add3CardButton->transform(), CanvasOf(AddCardElement2.get()), 1.5f, false);
    // The tap handler that led here is removed a frame later, not from within its own click.
    co_await engine::Wait::Frame();
    SetActiveOf(SkipButton, false);
    if (Add3CardButton && _add3TapListener != 0) Add3CardButton->onClick.Remove(_add3TapListener);
    _add3TapListener = 0;
}

void LevelUIManager::ShowAddCardsTutorial() {
    // Called again while one is pending (the table, then Skip): the first remembered price stays, or
    // the +5 would be free for the rest of the level.
    if (!_add5Pending) {
        _rememberedAddCardCost = _addCardCost;
        _add5Pending = true;
    }
    // At 0 the update below adds nothing and labels the button FREE. With a price of 2000, that
    // amount is remembered and the player pays nothing for this tap.
    _addCardCost = 0.0f;
    UpdateAddCardCost(false, false);
    if (AddCardElement) {
        // Text and spotlight wait for the panel to arrive, since the hole takes the button's
        // position at that moment. The handler clears itself afterwards.
        AddCardElement->onShown.Add(this, [this] {
            _add5TutoiralOn = true;
            ShowTutorialText(engine::Localization::Get("Oops! Out of hand cards? Try adding 5 more cards!"),
                             {0.0f, 0.0f, 0.0f});
            if (Add5CardButton)
                ToggleHighlight(Add5CardButton->transform(), CanvasOf(AddCardElement.get()), 1.5f, true);
            if (AddCardElement) AddCardElement->onShown.RemoveAll();
        });
    }
    if (Add5CardButton && _add5TapListener == 0)
        _add5TapListener = Add5CardButton->onClick.Add(this, [this] { OnAdd5TutorialTap(); });
}

// Runs after the table's own handler of the same tap (that one is bound with the scene).
void LevelUIManager::OnAdd5TutorialTap() {
    // The table's handler has charged the zero price by now, so the remembered one, 2000 in that
    // example, goes back for the next use. Clearing the pending flag lets a later tutorial
    // remember a new price.
    _addCardCost = _rememberedAddCardCost;
    _add5Pending = false;
    SetText(AddCardCostText, MoneyDisplay(_addCardCost));
    HideAdd5Tutorial();
}

// Ends the display but leaves the price alone: only the tap handler restores it. TurnOffAllUI also
// calls this when no tutorial is running, which then just repeats the switch-off.
void LevelUIManager::HideAdd5Tutorial() {
    _add5TutoiralOn = false;
    HideTutorialMessage();
    if (!Add5CardButton) return;
    ToggleHighlight(Add5CardButton->transform(), CanvasOf(AddCardElement.get()), 1.5f, false);
    // Setting the id back to 0 allows the next ShowAddCardsTutorial to attach its handler again.
    if (_add5TapListener != 0) Add5CardButton->onClick.Remove(_add5TapListener);
    _add5TapListener = 0;
}

// The quoted names link template data to these members, so renaming a member means keeping its
// string or changing the templates with it. Members left unset by a template stay null, which is
// why the methods above test them before use.
VI_TEMPLATE_COMPONENT(
    LevelUIManager, f.Field("MainCamera", &LevelUIManager::MainCamera);
    f.Field("AddCardElement", &LevelUIManager::AddCardElement);
    f.Field("Add5CardButton", &LevelUIManager::Add5CardButton);
    f.Field("Add5CardNum", &LevelUIManager::Add5CardNum);
    f.Field("Add5CardNumText", &LevelUIManager::Add5CardNumText);
    f.Field("AddCardInSamePrice", &LevelUIManager::AddCardInSamePrice);
    f.Field("AddCardCostText", &LevelUIManager::AddCardCostText);
    f.Field("AddCardElement2", &LevelUIManager::AddCardElement2);
    f.Field("Add3CardButton", &LevelUIManager::Add3CardButton);
    f.Field("SkipButton", &LevelUIManager::SkipButton);
    f.Field("WildCardElement", &LevelUIManager::WildCardElement);
    f.Field("LightningCardElement", &LevelUIManager::LightningCardElement);
    f.Field("ItemElement", &LevelUIManager::ItemElement);
    f.Field("ComboBarElement", &LevelUIManager::ComboBarElement);
    f.Field("addCardVdieoElement", &LevelUIManager::addCardVdieoElement);
    f.Field("LightningSale", &LevelUIManager::LightningSale); f.Field("WildSale", &LevelUIManager::WildSale);
    f.Field("addCardVideo3", &LevelUIManager::addCardVideo3);
    f.Field("addCardVideo5", &LevelUIManager::addCardVideo5);
    f.Field("pearlCount", &LevelUIManager::pearlCount);
    f.Field("AxeAnimationTime", &LevelUIManager::AxeAnimationTime);
    f.Field("AxeHitParticles", &LevelUIManager::AxeHitParticles);
    f.Field("EndGameElement", &LevelUIManager::EndGameElement);
    f.Field("UndoButton", &LevelUIManager::UndoButton);
    f.Field("UndoCostText", &LevelUIManager::UndoCostText); f.Field("CostBg", &LevelUIManager::CostBg);
    f.Field("UndoElement", &LevelUIManager::UndoElement); f.Field("UndoNum", &LevelUIManager::UndoNum);
    f.Field("UndoNumText", &LevelUIManager::UndoNumText); f.Field("UndoFree", &LevelUIManager::UndoFree);
    f.Field("UndoFreeText", &LevelUIManager::UndoFreeText);
    f.Field("CardCaseButton", &LevelUIManager::CardCaseButton);
    f.Field("CardCaseElement", &LevelUIManager::CardCaseElement);
    f.Field("TotemElement", &LevelUIManager::TotemElement);
    f.Field("CardLeftCountElement", &LevelUIManager::CardLeftCountElement);
    f.Field("CardLeftCountText", &LevelUIManager::CardLeftCountText);
    f.Field("ItemUsageElemnt", &LevelUIManager::ItemUsageElemnt);
    f.Field("ItemUsageText", &LevelUIManager::ItemUsageText);
    f.Field("ItemUsageImage", &LevelUIManager::ItemUsageImage);
    f.Field("UnlockRedIcon", &LevelUIManager::UnlockRedIcon);
    f.Field("UnlockBlackIcon", &LevelUIManager::UnlockBlackIcon);
    f.Field("LightningIcon", &LevelUIManager::LightningIcon);
    f.Field("WildCardIcon", &LevelUIManager::WildCardIcon);
    f.Field("FlowerIcon", &LevelUIManager::FlowerIcon); f.Field("Background", &LevelUIManager::Background);
    f.Field("InvisibleBlock", &LevelUIManager::InvisibleBlock);
    f.Field("Item1Canvas", &LevelUIManager::Item1Canvas);
    f.Field("ItemButton1", &LevelUIManager::ItemButton1);
    f.Field("DarkMaskedImage", &LevelUIManager::DarkMaskedImage);
    f.Field("HighLight", &LevelUIManager::HighLight); f.Field("arrow", &LevelUIManager::arrow);
    f.Field("HighLight2", &LevelUIManager::HighLight2);
    f.Field("TutorialArrowObject", &LevelUIManager::TutorialArrowObject);
    f.Field("GivePropsPanel", &LevelUIManager::GivePropsPanel);
    f.Field("ZoomingTime", &LevelUIManager::ZoomingTime);
    f.Field("StackPosition", &LevelUIManager::StackPosition);
    f.Field("masterCanvas", &LevelUIManager::masterCanvas);
    f.Field("DarkMaskedClick", &LevelUIManager::DarkMaskedClick);
    f.Field("GuideAsk", &LevelUIManager::GuideAsk); f.Field("SkipBtn", &LevelUIManager::SkipBtn);
    f.Field("tutorialBanner", &LevelUIManager::tutorialBanner);
    f.Field("ItemButtonsElement", &LevelUIManager::ItemButtonsElement);
    f.Field("ItemButtonController", &LevelUIManager::ItemButtonController);
    f.Field("ChainLightningButton", &LevelUIManager::ChainLightningButton);
    f.Field("WildCardButton", &LevelUIManager::WildCardButton);
    f.Field("MasterTips", &LevelUIManager::MasterTips); f.Field("bg1Object", &LevelUIManager::bg1Object);
    f.Field("ShowTopRight", &LevelUIManager::ShowTopRight);
    f.Field("ScreenButton", &LevelUIManager::ScreenButton);
    f.Field("timeFreeProp", &LevelUIManager::timeFreeProp);
    f.Field("levelSelectUIParent", &LevelUIManager::levelSelectUIParent);
    f.Method("TutorialItemClicked", &LevelUIManager::TutorialItemClicked);
    f.Method("AddWildCardClicked", &LevelUIManager::AddWildCardClicked);
    f.Method("CardCaseClicked", &LevelUIManager::CardCaseClicked);
    f.Method("ScreenButtonClicked", &LevelUIManager::ScreenButtonClicked));
