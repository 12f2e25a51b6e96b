/*
 * Drives the popup shown before a level: Open fills it for one level, the play buttons pay with a
 * ticket or coins and ask the scene transitor to load, and Close either restores the map's buttons
 * or, in the level scene, goes on to the next scene. A rewarded video can also draw a random
 * booster, shown by a roulette before the load. The strip picked in ChooseStrips is read back from
 * which planks are active, so later steps depend on it. _loadingLevel guards the input: once set,
 * further plays, videos and closing are ignored until a failed video or payment clears it.
 */
#include "mScript/UI/LevelSelect/LevelSelectUI.h"

#include <string>

#include "InBox/InBoxManager.h"
#include "Scripts/AdManagerWrapper.h"
#include "Task/DailyTaskManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/Atlantis/AtlantisMananger.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DailyBonus/StarBoxManager.h"
#include "mScript/DownloadManage/DownloadInfoButton.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/GamePlay/GamePlayUI/ItemButtonController.h"
#include "mScript/GamePlay/GamePlayUI/LevelSelectMessagePanel.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/LevelProgressionData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Shop/Shop.h"
#include "mScript/Tutorial/InMapTutorial.h"
#include "mScript/UI/BottomRightButtons.h"
#include "mScript/UI/LevelSelect/PopupBackground.h"
#include "mScript/UI/MasterLevel/MasterLevelUI.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace {

void ShowPanel(const engine::Ref<engine::UIPanel>& p, bool instant = false) {
    if (p) p->Show(instant);
}
void HidePanel(const engine::Ref<engine::UIPanel>& p, bool instant = false) {
    if (p) p->Hide(instant);
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
bool ActiveSelf(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}
// Looks up the icon in two steps: first by the part after the slash, then, if no sprite has that
// name, by the full reference. For "items/wild" it tries "wild" and then "items/wild"; a reference
// without a slash is used whole both times. Null means there is no inventory manager or no such
// item, so callers may pass null on to SetSprite.
const engine::Sprite* BannerIcon(ItemType type) {
    const InventoryManager* inventory = InventoryManager::Instance;
    const Item* item = inventory ? inventory->GetItem(type) : nullptr;
    if (item == nullptr) return nullptr;
    // Item icons are named as the windows' data names them, "atlas/name"; the atlases are global.
    const std::string& ref = item->BannerIcon;
    const std::size_t slash = ref.find('/');
    const engine::Sprite* found =
        engine::Sprites::Find(slash == std::string::npos ? ref : ref.substr(slash + 1));
    return found ? found : engine::Sprites::Get(ref);
}
// Without a transitor the answer is false, which makes Close take its map branch rather than ask
// for a scene change.
bool InLevelScene() {
    const SceneTransitor* t = SceneTransitor::Instance();
    return t != nullptr && t->CurrentSceneType() == SceneType::LevelType;
}

}  // namespace

// Resolved on first use and again whenever the stored reference is empty, so the result can still
// be null and callers have to check it.
PlayerMoneyManager* LevelSelectUI::PlayerMoneyManagerRef() {
    if (!_playerMoneyMagerRef)
        _playerMoneyMagerRef = engine::Ref<PlayerMoneyManager>(PlayerMoneyManager::Instance());
    return _playerMoneyMagerRef.get();
}

void LevelSelectUI::Awake() {
    if (!_sceneTransitor) _sceneTransitor = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
    if (canvas) canvas->SetWorldCamera(engine::Camera::main());
    // The reference is tested when the callback runs, so a booster button that reports after the
    // popup is gone does nothing.
    if (Controller)
        Controller->SetCallback([self = engine::Ref<LevelSelectUI>(this)](ItemType type) {
            if (self) self->HandleItemUse(type);
        });
    _inventoryManagerRef = engine::Ref<InventoryManager>(InventoryManager::Instance);
    // Boosters still marked from a popup that was left without playing go back, once. The record is
    // written directly: nothing listens for these counts yet.
    if (PlayerStatusData* status = PlayerStatusData::Instance) {
        // The keys are copied first so that the loop below doesn't walk the map while its entries
        // are being changed.
        std::vector<ItemType> keys;
        for (const auto& [type, inUse] : status->InUseInventory)
            keys.push_back(type);
        for (ItemType type : keys) {
            if (!status->InUseInventory[type]) continue;
            // The mark is cleared together with the refund, so running this again finds nothing to
            // give back. With a count of 2 and a marked booster, the count becomes 3 once and
            // stays there.
            status->InUseInventory[type] = false;
            status->Inventory[type] += 1;
        }
    }
    if (atlantisBtn)
        atlantisBtn->onClick.Add(this, [this] {
            if (!_loadingLevel) AtlantisMananger::ShowMenu();
        });
    // The show animation calls these at its own moments, so the pieces appear in step with the
    // clip. A clip lacking one of these events leaves that piece unshown.
    if (anim) {
        anim->OnEvent("ShowItem1").Add(this, &LevelSelectUI::ShowItem1);
        anim->OnEvent("ShowItem2").Add(this, &LevelSelectUI::ShowItem2);
        anim->OnEvent("ShowItem3").Add(this, &LevelSelectUI::ShowItem3);
        anim->OnEvent("ShowExit").Add(this, &LevelSelectUI::ShowExit);
        anim->OnEvent("ShowPlay").Add(this, &LevelSelectUI::ShowPlay);
    }
}

// Sets up the whole popup for one level and must run before any play or video handler, since those
// read the level and index stored here. The level is kept as a pointer, so it has to outlive the
// popup's use of it. A null level leaves the popup as it was.
void LevelSelectUI::Open(const LevelInfo* levelInfo, int index, const LevelProgressionData* levelProgression,
                         bool isMasterLevel) {
    if (levelInfo == nullptr) return;
    _levelInfo = levelInfo;
    _index = index;
    _isMasterLevel = isMasterLevel;
    PlayerStatusData* status = PlayerStatusData::Instance;
    const int finished = status ? status->CurrentFinishedLevelIndex : 0;

    if (isMasterLevel) {
        StartRoutine(SetBG("bg8bundle", "bg8"));
        if (atlantisBtn) atlantisBtn->gameObject()->SetActive(false);
    } else {
        StartRoutine(SetBG(levelInfo->BGBundleName, levelInfo->BGname));
        // The test is strict: with 47 levels finished the button stays hidden, with 48 it shows.
        if (atlantisBtn) atlantisBtn->gameObject()->SetActive(finished > 47);
    }

    // Raised here and dropped again by Close or by a play that goes on to the level; the buttons
    // switched off below are turned back on in Close.
    DailyBonusPanel::LiftCanvas();
    if (StarBoxManager::Instance) StarBoxManager::Instance->HideButton();
    DailyBonusPanel::ToggleDailySignButton(false);
    if (InBoxManager::Instance) InBoxManager::Instance->ToggleInboxButton(false);
    if (PlayerSettingsUI::Instance) PlayerSettingsUI::Instance->HideWelfareTimeBanner(false);
    if (DownloadInfoButton::Instance) DownloadInfoButton::Instance->Show(false, false);

    // A master level has no ticket, price or video: the short plank is forced, the cost reads as
    // free, and just the first select button is bound. _count is left untouched because
    // OnPlayMaster doesn't read it.
    if (isMasterLevel) {
        SetActive(BotPlank, true);
        SetActive(BotPlankLong, false);
        SetActive(MidPlankUI, true);
        SetActive(MidPlankUI_SR, false);
        for (const auto& plank : FreePlanks)
            if (plank) plank->gameObject()->SetActive(false);
        for (const auto& t : CostTexts)
            if (t) t->SetText(engine::Localization::Get("FREE"));
        if (LevelTextHead) LevelTextHead->SetText(engine::Localization::Get("MASTER"));
        if (!Selects.empty() && Selects[0]) {
            Selects[0]->onClick.RemoveAll();
            Selects[0]->onClick.Add(this, &LevelSelectUI::OnPlayMaster);
        }
    } else {
        // The ticket count is read once per opening. The play and video handlers decide between
        // ticket and coins by this copy, so they agree with the labels set below.
        _count = _inventoryManagerRef ? _inventoryManagerRef->GetItemCount(ItemType::FreePlay) : 0;
        ChooseStrips(*levelInfo, levelProgression);
        // The stored cost is only raised here: a stored 300 stays when a level costing 200 is
        // opened, and becomes 400 for a level costing 400.
        if (status && status->CurrentCost < levelInfo->cost) status->CurrentCost = levelInfo->cost;
        const int n = levelInfo->levelIndex;
        // The highest threshold is tested first and each one is strict, so level 200 still gets
        // "LEVEL", 201 gets "MARINE" and 1401 gets "Paradise". Reversing the order would let the
        // lowest threshold catch all the later levels.
        const char* head = n > 1400   ? "Paradise"
                           : n > 1100 ? "OCEAN"
                           : n > 500  ? "CATE"
                           : n > 200  ? "MARINE"
                                      : "LEVEL";
        if (LevelTextHead) LevelTextHead->SetText(engine::Localization::Get(head));
        const bool tickets = _count >= 1;
        for (const auto& plank : FreePlanks)
            if (plank) plank->gameObject()->SetActive(tickets);
        for (const auto& t : FreeCardCounts)
            if (t && tickets) t->SetText(std::to_string(_count));
        for (const auto& t : CostTexts)
            if (t) t->SetText(tickets ? engine::Localization::Get("FREE") : std::to_string(levelInfo->cost));
        for (const auto& b : Selects) {
            if (!b) continue;
            // The popup is reused, so old handlers go first. Otherwise a second opening would run
            // the play twice per click, and the first button could keep the handler of a master
            // level opened before.
            b->onClick.RemoveAll();
            b->onClick.Add(this, &LevelSelectUI::OnPlayNormal);
        }
    }

    if (Controller) Controller->SetButtons(levelInfo, isMasterLevel, true);

    // Each mark follows this level's own record: one left on by the level opened before never stays.
    const engine::Ref<engine::GameObject> stars[3] = {Star1, Star2, Star3};
    const engine::Ref<engine::ParticleSystem> particles[3] = {Star1Particle, Star2Particle, Star3Particle};
    // A level without a progression record counts as having earned none of the three marks.
    const bool earned[3] = {levelProgression && levelProgression->Star.LevelFinished,
                            levelProgression && levelProgression->Star.LevelOnTime,
                            levelProgression && levelProgression->Star.LevelComboFinished};
    for (int i = 0; i < 3; ++i) {
        SetActive(stars[i], earned[i]);
        if (earned[i] && particles[i] && InLevelScene())
            particles[i]->transform()->SetLocalScale({23.0f, 23.0f, 23.0f});
    }

    ShowPanel(LevelSelectContainer);
    // Closing hides the content and the leaves with the window, so they come back with it.
    ShowPanel(LevelContent);
    ShowPanel(Leaves);
    if (BottomRightButtons::Instance) BottomRightButtons::Instance->ToggleBagAndIsland(false);
    if (LevelText) LevelText->SetText(std::to_string(levelInfo->levelIndex));
    if (DailyTaskManager::Instance) DailyTaskManager::Instance->ToggleDailyTaskUIButton(false);
    if (MasterLevelUI::Instance) MasterLevelUI::Instance->ToggleMasterLevelUIButton(false);
}

// Switches the planks for a normal level. With fewer than 10 finished levels the gift progress
// replaces the boosters; after that the booster strip shows, with the long bottom plank if a video
// can be offered and the short one if not. The other methods learn the choice from the active
// flags set here, so each branch sets all four objects.
void LevelSelectUI::ChooseStrips(const LevelInfo& levelInfo, const LevelProgressionData* progression) {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    const int finished = status ? status->CurrentFinishedLevelIndex : 0;
    if (finished < 10) {
        SetActive(BotPlank, true);
        SetActive(BotPlankLong, false);
        SetActive(MidPlankUI, false);
        SetActive(MidPlankUI_SR, true);
        const bool first = finished < 5;
        // Two gifts of five levels each. With 3 finished, 2 are left and the bar goes to 1 - 2/5 =
        // 0.6 with the first box; with 7 finished, 3 are left and the bar goes to 0.4 with the
        // second box.
        const int left = (first ? 5 : 10) - finished;
        const std::size_t spriteIndex = first ? 0 : 1;
        if (boxImage && spriteIndex < boxSprite.size()) boxImage->SetSprite(boxSprite[spriteIndex]);
        if (text_SR)
            text_SR->SetText(
                engine::Text::Format(engine::Localization::Get("Only more levels to get this gift"), left));
        progress_f = 1.0f - static_cast<float>(left) / 5.0f;
        // The bar starts empty and ShowItem3 later fills it up to progress_f.
        if (progress_SR) progress_SR->SetFillAmount(0.0f);
        return;
    }
    SetActive(MidPlankUI, true);
    SetActive(MidPlankUI_SR, false);
    // Levels of any other repeat type count as released from the start. One that repeats until won
    // is released just for level 5 with GetTwoWildCards set, and one that repeats until finished
    // after the first recorded try.
    bool released = true;
    if (levelInfo.RepeatType == RepeatType::RepeatTillWin)
        released = levelInfo.levelIndex == 5 && status != nullptr && status->GetTwoWildCards;
    else if (levelInfo.RepeatType == RepeatType::RepeatTillFinish)
        released = progression != nullptr && progression->TryingTimes != 0;
    const bool neverWon = progression == nullptr || progression->WinningTimes == 0;
    // All three conditions must hold to hold back the video. A tutorial level that repeats until
    // finished, with no tries and no wins, gets the short plank; after one try it can get the long
    // one, even without a win.
    const bool withheld = !released && neverWon && (levelInfo.DrawSpecificHand || levelInfo.TutorialLevel);
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    if (!withheld && ads != nullptr && ads->CheckIfAdLoaded(AdType::VIDEO)) {
        SetActive(BotPlank, false);
        SetActive(BotPlankLong, true);
        // This list feeds both the small icon that changes on the button and the roulette's
        // flicker. It is not what the draw uses: GetRandomTyep builds its own candidates.
        _offers = {ItemType::ChainLightning, ItemType::WildCard, ItemType::DoubleCombo, ItemType::RevealAll,
                   ItemType::ThirtySecond};
        _offers.insert(_offers.end(), levelInfo.ItemNeeded.begin(), levelInfo.ItemNeeded.end());
        // Runs without end until Close stops all routines.
        StartRoutine(RandomIconCor(_offers));
        if (SelectAD) {
            SelectAD->onClick.RemoveAll();
            SelectAD->onClick.Add(this, &LevelSelectUI::OnVideoPress);
        }
        return;
    }
    SetActive(BotPlank, true);
    SetActive(BotPlankLong, false);
}

// The active flag of the booster plank is the record of which strip was chosen. It is the object's
// own flag, so it answers correctly even while a parent is inactive.
bool LevelSelectUI::BoosterStripActive() const {
    return ActiveSelf(MidPlankUI);
}

bool LevelSelectUI::ShortStripActive() const {
    return ActiveSelf(BotPlank);
}

// Starts the clip whose events call the five Show methods below; the panels they show don't appear
// through Open itself.
void LevelSelectUI::PlayShowAnimation() {
    if (anim) anim->Play("Show");
}

// The same animation event serves both layouts: the first booster, or the progress bar when the
// gift strip is up.
void LevelSelectUI::ShowItem1() {
    ShowPanel(BoosterStripActive() ? Item1 : progress);
}

void LevelSelectUI::ShowItem2() {
    ShowPanel(BoosterStripActive() ? Item2 : box);
}

// The gift strip has two panels, so the third event is used to fill its bar over 0.4 seconds,
// after the bar and the box have been shown.
void LevelSelectUI::ShowItem3() {
    if (BoosterStripActive()) {
        ShowPanel(Item3);
        return;
    }
    if (!progress_SR) return;
    engine::Image* bar = progress_SR.get();
    engine::UITween::Fill(bar, progress_f, 0.4f).SetTarget(bar);
}

void LevelSelectUI::ShowExit() {
    ShowPanel(Exit);
}

void LevelSelectUI::ShowPlay() {
    for (const auto& p : Plays)
        if (p && p->gameObject()->activeInHierarchy()) p->Show();
}

void LevelSelectUI::AfterLoadRequested() {
    if (BottomRightButtons::Instance) BottomRightButtons::Instance->ToggleAllButons(false);
    if (StarBoxManager::Instance) StarBoxManager::Instance->HideButton();
}

// Shared by the plain play and both points of the video path where coins can run out. The
// first-shortage mark is set once and not cleared here; the shop opens on each shortage.
void LevelSelectUI::Shortage() {
    if (PlayerStatusData* status = PlayerStatusData::Instance)
        if (!status->FirstInsufficientCoin) status->FirstInsufficientCoin = true;
    if (Shop::Instance) Shop::Instance->ShowMoneyPopUp();
}

// A ticket is used before coins. With no ticket, the load waits for the payment to succeed; with
// one, the ticket is taken and the load asked for at once.
void LevelSelectUI::OnPlayNormal() {
    if (_loadingLevel || _levelInfo == nullptr) return;
    if (BottomRightButtons::Instance) BottomRightButtons::Instance->JustLiftCanvas(false);
    // The callback gets its own copies of level and index, so it loads the level that was clicked
    // even if Open has changed the fields by then.
    const LevelInfo* level = _levelInfo;
    const int index = _index;
    if (_count <= 0) {
        PlayerMoneyManager* money = PlayerMoneyManagerRef();
        if (money == nullptr) return;
        engine::Ref<LevelSelectUI> self(this);
        money->Pay(
            level->cost,
            [self, level, index] {
                if (!self) return;
                // Only a play that goes on to the level gives up the lifted windows.
                DailyBonusPanel::DropCanvas();
                self->_loadingLevel = true;
                if (self->_sceneTransitor) self->_sceneTransitor->LoadLevel(level, index, false);
                self->AfterLoadRequested();
            },
            [self] {
                if (self) self->Shortage();
            });
        return;
    }
    DailyBonusPanel::DropCanvas();
    if (_inventoryManagerRef) _inventoryManagerRef->ChangeItem(ItemType::FreePlay, -1);
    // _count keeps its value from Open, so the label shows one less: with 3 tickets it reads 2.
    for (const auto& t : FreeCardCounts)
        if (t) t->SetText(std::to_string(_count - 1));
    if (_sceneTransitor) _sceneTransitor->LoadLevel(level, index, false);
    _loadingLevel = true;
    AfterLoadRequested();
}

void LevelSelectUI::OnPlayMaster() {
    if (_loadingLevel || _levelInfo == nullptr) return;
    if (BottomRightButtons::Instance) BottomRightButtons::Instance->JustLiftCanvas(false);
    DailyBonusPanel::DropCanvas();
    if (_sceneTransitor) _sceneTransitor->LoadLevel(_levelInfo, _index, true);
    _loadingLevel = true;
    AfterLoadRequested();
}

// On the map this undoes what Open did to the surrounding buttons and hides the popup; in the
// level scene it leaves the popup up and requests the next scene instead. With NotPlayAimation the
// three main panels are hidden instantly and the inner pieces are not touched. Nothing happens
// while a load or a video is under way.
void LevelSelectUI::Close(bool NotPlayAimation) {
    if (_loadingLevel) return;
    if (!InLevelScene()) {
        if (Controller) Controller->CancelButtons();
        DailyBonusPanel::DropCanvas();
        if (InMapTutorial::Instance && InMapTutorial::Instance->_currentCanvas)
            InMapTutorial::Instance->_currentCanvas->SetSortingLayerName("Default");
        if (StarBoxManager* star = StarBoxManager::Instance) {
            // Either window may be missing or have no canvas of its own, so each is checked before
            // it is put back on the default layer.
            for (engine::UIPanel* w : {star->StarBoxWindow.get(), star->TipsWindow.get()})
                if (auto* c = w ? w->GetComponent<engine::Canvas>() : nullptr)
                    c->SetSortingLayerName("Default");
        }
        if (InBoxManager::Instance) InBoxManager::Instance->ToggleInboxButton(true);
        DailyBonusPanel::ToggleDailySignButton(true);
        HidePanel(LevelSelectContainer, NotPlayAimation);
        HidePanel(LevelContent, NotPlayAimation);
        HidePanel(Leaves, NotPlayAimation);
        if (StarBoxManager::Instance) StarBoxManager::Instance->SetBg();
        if (DailyTaskManager::Instance) DailyTaskManager::Instance->ToggleDailyTaskUIButton(true);
        if (MasterLevelUI::Instance) MasterLevelUI::Instance->ToggleMasterLevelUIButton(true);
        if (const DownloadManage* downloads = DownloadManage::Instance) {
            const PersistentData* data = PersistentData::Instance();
            const int area = data ? const_cast<PersistentData*>(data)->GetCurrentAreaIndex() : 0;
            // The button returns for a running priority task, or for a priority area other than
            // the current one. With priorityIndex 3 and area 2 it shows; with both at 3, or with
            // priorityIndex 0, it needs the task.
            if (downloads->IsPriorityTask() ||
                (downloads->priorityIndex > 0 && downloads->priorityIndex != area))
                if (DownloadInfoButton::Instance) DownloadInfoButton::Instance->Show(true, false);
        }
        if (BottomRightButtons* bar = BottomRightButtons::Instance) {
            bar->ToggleBagAndIsland(true);
            bar->LiftCanvas(false);
        }
        if (AreaManager::Instance && AreaManager::Instance->isWelfareTimeTime)
            AreaManager::Instance->ShowWelfareTime();
        if (!NotPlayAimation) {
            // The pieces hidden must be those ShowItem1 to ShowItem3 showed, so this asks the same
            // question about the strip.
            if (BoosterStripActive()) {
                HidePanel(Item1);
                HidePanel(Item2);
                HidePanel(Item3);
            } else {
                HidePanel(progress);
                HidePanel(box);
            }
            for (const auto& p : Plays)
                if (p && p->gameObject()->activeInHierarchy()) p->Hide();
            HidePanel(Exit);
            SetActive(Star1, false);
            SetActive(Star2, false);
            SetActive(Star3, false);
        }
    } else {
        // The Replay popup: back to the island; the chosen boosters are given back there.
        if (_sceneTransitor) _sceneTransitor->LoadNext(PlayerEndGameSelection::Normal);
        _loadingLevel = true;
    }
    // Ends the changing icon on the video button. A pending video result isn't lost here, because
    // _loadingLevel is set during a video and the check at the top has already returned.
    StopAllRoutines();
}

bool LevelSelectUI::IsOpen() const {
    return LevelSelectContainer && LevelSelectContainer->IsVisible();
}

// The names are taken by value because the routine outlives the call that started it. An empty
// name keeps the current background.
engine::Routine LevelSelectUI::SetBG(std::string bundleName, std::string bgName) {
    if (bundleName.empty() || bgName.empty()) co_return;
    PopupBackground bg = PopupBackground::Open(bundleName, bgName);
    // A bundle that does not open counts as a missing sprite: the old background stays.
    if (!bg.bundle) co_return;
    SetActive(bg1Object, bg.isBg1);
    co_await engine::Wait::Frame();
    // The sprite is applied after the unload, so this depends on passing false, which leaves
    // objects already loaded from the bundle alive.
    bg.bundle->Unload(false);
    PopupBackground::Cover(BgIm.get(), bg.sprite);
}

// ---- booster strips and the video offer ----

void LevelSelectUI::HandleItemUse(ItemType type) {
    if (_inventoryManagerRef) _inventoryManagerRef->ToggleItemInUse(type, true);
    const int index = Controller ? Controller->GetItemIndex(type) : -1;
    if (index != -1) DoItemIconFly(index, type);
}

void LevelSelectUI::DoItemIconFly(int index, ItemType type) {
    if (index < 0 || index >= static_cast<int>(ItemT.size()) || !ItemT[static_cast<std::size_t>(index)])
        return;
    // Entry 0 is the target for the short plank and entry 1 for the long one, so the order of
    // EndButtonT matters.
    const std::size_t end = ShortStripActive() ? 0 : 1;
    if (end >= EndButtonT.size() || !EndButtonT[end]) return;
    engine::Transform* parent = ParentTransform ? ParentTransform.get() : transform();
    engine::GameObject* icon = engine::GameObject::Create<engine::RectTransform>("ItemIcon", parent);
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(BannerIcon(type));
    // The flying icon passes over buttons and must not catch their taps.
    image->raycastTarget = false;
    auto* rt = static_cast<engine::RectTransform*>(icon->transform());
    if (ItemIconSprite)
        if (auto* shape = dynamic_cast<engine::RectTransform*>(ItemIconSprite->transform()))
            rt->SetSizeDelta(shape->sizeDelta());
    rt->SetPosition(ItemT[static_cast<std::size_t>(index)]->position());
    engine::Ref<engine::Transform> target = EndButtonT[end];
    engine::Ref<engine::GameObject> copy(icon);
    engine::Tween::Move(rt, target->position(), 0.5f).OnComplete(this, [copy, target] {
        if (copy) copy->SetActive(false);
        if (!target) return;
        // Any punch still running on the button is finished first, so two icons landing close
        // together don't start the second from a half-changed scale and leave the button
        // distorted.
        engine::Tween::Complete(engine::TweenId(target.get()));
        engine::Tween::PunchScale(target.get(), {-0.1f, 0.1f, 0.0f}, 0.3f, 12, 0.5f);
    });
}

// The list is copied because the routine keeps using it across waits while _offers may be replaced
// by another opening.
engine::Routine LevelSelectUI::RandomIconCor(std::vector<ItemType> itemTypes) {
    const int n = static_cast<int>(itemTypes.size());
    if (n == 0) co_return;
    int p = engine::Random::Range(0, n);
    while (true) {
        // A step of 1 to 3 places, wrapped around the list. With the five standard offers and p at
        // 4, a step of 2 gives 6 % 5 = 1. Five or more entries mean the same position never comes
        // up twice in a row.
        p = (p + engine::Random::Range(1, 4)) % n;
        if (RandomIcon) RandomIcon->SetSprite(BannerIcon(itemTypes[static_cast<std::size_t>(p)]));
        co_await engine::Wait::Seconds(1.0f);
    }
}

// Plays the video before anything is charged: the ticket or the coins go only when it ends with a
// reward. The ad is checked again because the one found when the popup opened may be gone by now.
void LevelSelectUI::OnVideoPress() {
    if (_loadingLevel || _levelInfo == nullptr) return;
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    if (ads == nullptr || !ads->CheckIfAdLoaded(AdType::VIDEO)) {
        DailyBonusPanel::ShowNoVideoNotice();
        return;
    }
    if (BottomRightButtons::Instance) BottomRightButtons::Instance->JustLiftCanvas(false);
    if (_count <= 0) {
        PlayerMoneyManager* money = PlayerMoneyManagerRef();
        const float balance = PlayerStatusData::Instance ? PlayerStatusData::Instance->CurrentMoney : 0.0f;
        if (money == nullptr || balance < static_cast<float>(_levelInfo->cost)) {
            // The windows stay lifted, so the not-enough-coins window opens above the popup.
            Shortage();
            return;
        }
        DailyBonusPanel::DropCanvas();
        // Must be set before ShowVideo. If the ad manager is missing, ShowVideo reports failure at
        // once and PaidEnding clears the flag; set afterwards, it would stay on and lock the
        // popup.
        _loadingLevel = true;
        ShowVideo([self = engine::Ref<LevelSelectUI>(this)](bool rewarded) {
            if (self) self->PaidEnding(rewarded);
        });
        return;
    }
    DailyBonusPanel::DropCanvas();
    _loadingLevel = true;
    ShowVideo([self = engine::Ref<LevelSelectUI>(this)](bool rewarded) {
        if (self) self->TicketEnding(rewarded);
    });
}

// Calls videoOver with whether the reward came. Normally that is a frame after the video is
// dismissed; without an ad manager it is false and immediate.
void LevelSelectUI::ShowVideo(std::function<void(bool)> videoOver) {
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    if (ads == nullptr) {
        if (videoOver) videoOver(false);
        return;
    }
    ads->CleanVideoAdCallBack();
    // Shared by the two callbacks, which run after this function has returned. The reward callback
    // sets it and the dismiss callback reads it, so the reward has to be reported before the
    // dismissal to count.
    auto finish = std::make_shared<bool>(false);
    engine::Ref<LevelSelectUI> self(this);
    AdAction onDismiss(this, [self, finish, videoOver] {
        if (AdManagerWrapper::Instance) AdManagerWrapper::Instance->CleanVideoAdCallBack();
        if (self) self->StartRoutine(self->VideoOverNextFrame(videoOver, *finish));
    });
    AdAction onReward(this, [finish] { *finish = true; });
    ads->SetVideoAdCallBack(true, nullptr, nullptr, onDismiss, onReward);
    ads->ShowVideo(true);
}

// Waiting a frame moves the payment and the roulette out of the ad's own dismiss callback.
engine::Routine LevelSelectUI::VideoOverNextFrame(std::function<void(bool)> videoOver, bool finish) {
    co_await engine::Wait::Frame();
    if (videoOver) videoOver(finish);
}

// A video without a reward costs nothing: the ticket stays and the popup can be used again.
void LevelSelectUI::TicketEnding(bool rewarded) {
    if (!rewarded) {
        _loadingLevel = false;
        return;
    }
    if (_inventoryManagerRef) _inventoryManagerRef->ChangeItem(ItemType::FreePlay, -1);
    for (const auto& t : FreeCardCounts)
        if (t) t->SetText(std::to_string(_count - 1));
    // The booster is drawn before the roulette starts, and the roulette only reveals it. It stays
    // in the inventory manager, where StartRoulette reads it.
    if (_inventoryManagerRef)
        _inventoryManagerRef->randomItem = GetRandomTyep(_levelInfo ? &_levelInfo->ItemNeeded : nullptr);
    StartRoulette();
}

void LevelSelectUI::PaidEnding(bool rewarded) {
    if (!rewarded || _levelInfo == nullptr) {
        _loadingLevel = false;
        return;
    }
    PlayerMoneyManager* money = PlayerMoneyManagerRef();
    if (money == nullptr) {
        _loadingLevel = false;
        return;
    }
    engine::Ref<LevelSelectUI> self(this);
    // The balance was compared before the video, but it may have changed while it played: a failed
    // payment makes the popup usable again and takes the shortage path, with nothing drawn.
    money->Pay(
        _levelInfo->cost,
        [self] {
            if (!self) return;
            if (self->_inventoryManagerRef)
                self->_inventoryManagerRef->randomItem =
                    self->GetRandomTyep(self->_levelInfo ? &self->_levelInfo->ItemNeeded : nullptr);
            self->StartRoulette();
        },
        [self] {
            if (!self) return;
            self->_loadingLevel = false;
            // OnVideoPress lowered the windows before the video, so they are raised again for the
            // coin window to open above the popup.
            DailyBonusPanel::LiftCanvas();
            self->Shortage();
        });
}

// The very first draw is fixed and sets a mark, so it happens once. After that 30 equal rolls
// decide: 0 to 5 give WildCard (6 in 30), 6 to 9 give ChainLightning (4 in 30), and the other 20
// pick evenly from the remaining candidates that are not in use.
ItemType LevelSelectUI::GetRandomTyep(const std::vector<ItemType>* itemNeeded) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status != nullptr && !status->FirstRandomItem) {
        status->FirstRandomItem = true;
        return ItemType::ChainLightning;
    }
    const int roll = engine::Random::Range(0, 30);
    if (roll < 6) return ItemType::WildCard;
    if (roll < 10) return ItemType::ChainLightning;
    std::vector<ItemType> candidates = {ItemType::DoubleCombo, ItemType::RevealAll, ItemType::ThirtySecond};
    // The level's own items join the three standard ones. A type that is in both lists is entered
    // twice and so is twice as likely within this group.
    if (itemNeeded) candidates.insert(candidates.end(), itemNeeded->begin(), itemNeeded->end());
    std::vector<ItemType> left;
    for (ItemType t : candidates)
        if (!_inventoryManagerRef || !_inventoryManagerRef->IsItemInUse(t)) left.push_back(t);
    // Every candidate already chosen: the level still gets a booster it does not hold in use.
    if (left.empty()) return ItemType::WildCard;
    return left[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
}

// Grows the panel while random icons flicker, settles on the drawn booster, bounces, and then
// requests the level. The steps add up to 0.5 + 0.5 + 0.2 + 0.2 + 0.5 = 1.9 seconds.
void LevelSelectUI::StartRoulette() {
    ShowPanel(RandomItemAni);
    if (!RandomIconBig || RandomIconBig->transform()->parent() == nullptr) return;
    engine::Transform* panel = RandomIconBig->transform()->parent();
    panel->SetLocalScale({0.0f, 0.0f, 0.0f});
    // Starts above the 0.05 limit so that the first update already sets an icon.
    _flicker = 1.0f;
    _rouletteRunning = true;
    auto flicker = [this] {
        // Changes the icon after more than 0.05 seconds have built up. At 30 frames a second the
        // timer reads 0.033, then 0.067, and the third frame changes the icon and resets it. The
        // pick starts at index 1, so the first offer isn't among the flickering icons.
        if (_flicker > 0.05f) {
            _flicker = 0.0f;
            const int n = static_cast<int>(_offers.size());
            if (n > 1 && RandomIconBig)
                RandomIconBig->SetSprite(
                    BannerIcon(_offers[static_cast<std::size_t>(engine::Random::Range(1, n))]));
        } else {
            _flicker += engine::Time::deltaTime();
        }
    };
    const LevelInfo* level = _levelInfo;
    const int index = _index;
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(panel, 1.0f, 0.5f).OnUpdate(this, flicker))
        .Append(engine::Tween::Scale(panel, 1.0f, 0.5f)
                    .OnUpdate(this, flicker)
                    .OnComplete(this,
                                [this] {
                                    const ItemType free = _inventoryManagerRef
                                                              ? _inventoryManagerRef->randomItem
                                                              : ItemType::None;
                                    if (RandomIconBig) RandomIconBig->SetSprite(BannerIcon(free));
                                    if (randomPs) randomPs->Play();
                                }))
        .Append(engine::Tween::Scale(panel, 1.2f, 0.2f))
        .Append(engine::Tween::Scale(panel, 1.0f, 0.2f))
        .AppendInterval(0.5f)
        .OnComplete(this, [this, level, index] {
            // The load is requested only after the last pause, so the player sees the drawn
            // booster first. Level and index were copied when the roulette began.
            _rouletteRunning = false;
            if (_sceneTransitor) _sceneTransitor->LoadLevel(level, index, false);
            AfterLoadRequested();
        });
}

// Ties the names used in the template to the members. Close takes an argument, so it goes through
// a lambda that passes false: closing from the template plays the hide animations.
VI_TEMPLATE_COMPONENT(
    LevelSelectUI, f.Ref("LevelSelectContainer", &LevelSelectUI::LevelSelectContainer);
    f.Ref("LevelContent", &LevelSelectUI::LevelContent); f.Ref("Leaves", &LevelSelectUI::Leaves);
    f.Ref("Item1", &LevelSelectUI::Item1); f.Ref("Item2", &LevelSelectUI::Item2);
    f.Ref("Item3", &LevelSelectUI::Item3); f.Field("Plays", &LevelSelectUI::Plays);
    f.Ref("Exit", &LevelSelectUI::Exit); f.Ref("RandomItemAni", &LevelSelectUI::RandomItemAni);
    f.Field("Selects", &LevelSelectUI::Selects); f.Ref("Controller", &LevelSelectUI::Controller);
    f.Ref("LevelTextHead", &LevelSelectUI::LevelTextHead); f.Ref("LevelText", &LevelSelectUI::LevelText);
    f.Field("CostTexts", &LevelSelectUI::CostTexts); f.Ref("Star1", &LevelSelectUI::Star1);
    f.Ref("Star2", &LevelSelectUI::Star2); f.Ref("Star3", &LevelSelectUI::Star3);
    f.Ref("Star1Particle", &LevelSelectUI::Star1Particle);
    f.Ref("Star2Particle", &LevelSelectUI::Star2Particle);
    f.Ref("Star3Particle", &LevelSelectUI::Star3Particle); f.Ref("canvas", &LevelSelectUI::canvas);
    f.Ref("anim", &LevelSelectUI::anim); f.Field("FreePlanks", &LevelSelectUI::FreePlanks);
    f.Field("FreeCardCounts", &LevelSelectUI::FreeCardCounts);
    f.Ref("messagePanel", &LevelSelectUI::messagePanel);
    f.Ref("ItemIconSprite", &LevelSelectUI::ItemIconSprite);
    f.Ref("ParentTransform", &LevelSelectUI::ParentTransform); f.Field("ItemT", &LevelSelectUI::ItemT);
    f.Field("EndButtonT", &LevelSelectUI::EndButtonT); f.Ref("MidPlankUI", &LevelSelectUI::MidPlankUI);
    f.Ref("MidPlankUI_SR", &LevelSelectUI::MidPlankUI_SR); f.Ref("text_SR", &LevelSelectUI::text_SR);
    f.Ref("progress_SR", &LevelSelectUI::progress_SR); f.Ref("box", &LevelSelectUI::box);
    f.Ref("progress", &LevelSelectUI::progress); f.Ref("boxImage", &LevelSelectUI::boxImage);
    f.Field("boxSprite", &LevelSelectUI::boxSprite); f.Ref("BotPlank", &LevelSelectUI::BotPlank);
    f.Ref("BotPlankLong", &LevelSelectUI::BotPlankLong); f.Ref("RandomIcon", &LevelSelectUI::RandomIcon);
    f.Ref("SelectAD", &LevelSelectUI::SelectAD); f.Ref("RandomIconBig", &LevelSelectUI::RandomIconBig);
    f.Ref("randomPs", &LevelSelectUI::randomPs); f.Ref("BgIm", &LevelSelectUI::BgIm);
    f.Ref("bg1Object", &LevelSelectUI::bg1Object); f.Ref("atlantisBtn", &LevelSelectUI::atlantisBtn);
    f.Method("Close", [](LevelSelectUI& t) { t.Close(false); });
    f.Method("PlayShowAnimation", &LevelSelectUI::PlayShowAnimation););
