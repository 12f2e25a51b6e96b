/*
 * Builds the current area's island in Awake from a layout found in one of the area's bundles, then
 * answers clicks on the boat and on the Atlantis entry. LoadLayout has to run first, because it
 * fills the layout record and the background that the rest of Awake places, copies and counts
 * from. A boat click runs as a chain of callbacks: the character jumps, the boat sails off, and
 * LoadArea hands the target area to the scene transitor. The last decoded background lives outside
 * the component, so it outlasts the scene and can serve the next build.
 */
#include "mScript/Level/IslandInit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/render/Sprites.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/Atlantis/AtlantisMananger.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DownloadManage/DownloadInfoButton.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/DownloadManage/DownloadPanel.h"
#include "mScript/GamePlay/Character/MainCharacter.h"
#include "mScript/Level/AreaButton.h"
#include "mScript/Level/AreaButtonManager.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/Boat.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Tutorial/InMapTutorial.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace {

// Another instance of the template a scene object was made from, under the same parent.
engine::GameObject* CopyOf(engine::GameObject* original) {
    // An object named "X" is copied from the template "Island - X", so renaming a scene object
    // without its template makes the copy fail with a warning and a null result. Callers must
    // handle that null.
    const std::string name = std::string(IslandInit::kTemplatePrefix) + original->name();
    if (!engine::Templates::Has(name)) {
        engine::Log::Warning("No template " + name + " to copy " + original->name() + " from");
        return nullptr;
    }
    engine::GameObject* copy = engine::Templates::Instantiate(name, original->transform()->parent());
    // Giving the copy the original's name lets the same lookup work when the copy is itself
    // copied.
    if (copy != nullptr) copy->SetName(original->name());
    return copy;
}

// A RectTransform is placed by its anchored position, which is relative to its anchors; any other
// transform takes the same vector as its plain local position. Both are relative to the parent, so
// the parent must be final before this is called.
void SetLocal(engine::Transform* t, const engine::Vector3& position, const engine::Vector3& scale) {
    t->SetLocalScale(scale);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
        rt->SetAnchoredPosition3D(position);
        return;
    }
    t->SetLocalPosition(position);
}

// The last island background decoded, kept for the next build of the same island (coming back
// from a level). It is only reused for the very same picture bytes, so a newer download decodes
// again; a background never decoded twice also leaves no second sprite behind.
struct LastBackground {
    // Path, name and picture bytes together form the key; all three must match before the texture
    // and sprite are reused.
    std::string bundlePath;
    std::string name;
    std::vector<std::uint8_t> png;
    std::shared_ptr<engine::Texture2D> texture;
    // A plain pointer to a sprite created over the texture above, so the two are stored, replaced
    // and forgotten together.
    const engine::Sprite* sprite = nullptr;
};

// A function-local static is built on first use, so it does not depend on the order in which other
// statics are initialised.
LastBackground& lastBackground() {
    static LastBackground last;
    return last;
}

// This drops only the cache's share of the texture. An island that still holds the same shared
// pointer keeps the texture alive.
void ForgetLastBackground() {
    lastBackground() = {};
}

// Hooks the cache into the engine's static reset, so a reset does not leave a background from
// before it.
const engine::StaticReset::Registrar kResetLastBackground{ForgetLastBackground};

// The texture goes with the engine (its device texture belongs to the device of that run).
void ForgetLastBackgroundAtShutdown() {
    // This is reached after each successful decode, and the flag keeps the module from being
    // registered a second time.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Engine::RegisterModule("island background", {}, ForgetLastBackground);
}

// The world a boat trip lands in.
int WorldOfArea(int area) {
    // Areas come in eights up to 23: area 7 gives 7 / 8 = 0, area 8 gives 1 and area 23 gives 2.
    // Areas 24 to 27 stay in world 2 where the division would give 3, and from 28 on the result is
    // 3.
    return area >= 28 ? 3 : (area < 24 ? area / 8 : 2);
}

}  // namespace

// Indices come from the layout and may lie outside the list; those give null, as does an empty
// slot, so callers test the result instead of the index.
engine::GameObject* IslandInit::Prepared(int index) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<std::size_t>(index)].get();
}

// The bundle is taken by value so that the coroutine owns a share of it across the wait, after
// LoadLayout's own pointer is gone.
engine::Routine IslandInit::UnloadNextFrame(std::shared_ptr<engine::AssetBundle> bundle) {
    co_await engine::Wait::Frame();
    if (bundle) bundle->Unload(false);
}

// Tries the area's bundle names in order and stops at the first whose layout reads. True promises
// a layout but not a background: a missing or undecodable picture leaves the sprite null. On
// false, the layout record and its name are unchanged.
bool IslandInit::LoadLayout() {
    const ::AreaInfo* area = AreaInfoManager::AreaInfo();
    if (area == nullptr) return false;
    for (const std::string& name : area->islandInfoNames) {
        // The name is about to become part of a file path, so one that fails the check is skipped
        // before any path is built from it.
        if (!DownloadManage::IsSafeBundleName(name)) continue;
        const std::string path = DownloadManage::Instance
                                     ? DownloadManage::Instance->CheakRes(name, false, 0)
                                     : engine::Files::Combine(engine::Paths::streamingAssetsPath(), name);
        if (path.empty()) continue;
        auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile(path, true);
        if (!bundle) continue;
        IslandInfo read;
        std::string error;
        const auto text = bundle->Contains(name) ? bundle->LoadText(name) : std::nullopt;
        // A layout that does not read counts as missing.
        if (!text || !IslandInfo::Parse(*text, read, &error)) {
            // The error text is only filled when Parse ran, so a bundle without the text asset is
            // reported as "no asset" instead.
            engine::Log::Warning("Island layout " + name + " unreadable: " + (text ? error : "no asset"));
            bundle->Unload(false);
            continue;
        }
        info = std::move(read);
        infoName = name;
        if (!info.bg.empty() && bundle->Contains(info.bg)) {
            if (auto png = bundle->LoadBytes(info.bg)) {
                LastBackground& last = lastBackground();
                // The cheap comparisons stand first, so the picture bytes are compared only when
                // the path and the name already match.
                if (last.texture && last.bundlePath == bundle->path() && last.name == info.bg &&
                    last.png == *png) {
                    _bgTexture = last.texture;
                    _bgSprite = last.sprite;
                } else {
                    auto texture = std::make_shared<engine::Texture2D>();
                    // The cache is replaced only after a successful decode; a bad picture leaves
                    // the earlier entry in place.
                    if (texture->LoadImage(*png, true)) {
                        ForgetLastBackgroundAtShutdown();
                        _bgTexture = texture;
                        _bgSprite = engine::Sprites::Create(texture.get(), info.bg);
                        // The bytes are moved into the cache as the key for the next comparison,
                        // so the local copy must not be read after this.
                        last = {bundle->path(), info.bg, std::move(*png), texture, _bgSprite};
                    } else {
                        engine::Log::Warning("Island background " + info.bg + " is not a picture");
                    }
                }
            }
        }
        // A bundle that was used is unloaded a frame later, while one whose layout did not read is
        // unloaded at once above.
        StartRoutine(UnloadNextFrame(bundle));
        return true;
    }
    return false;
}

void IslandInit::OnDestroy() {
    // The background is kept for the way back, but not on the device while a level is played: it
    // is made again from its PNG when the island next draws.
    if (_bgTexture) _bgTexture->ReleaseDeviceTexture();
}

// The parent is changed first because the layout's position and scale are meant relative to the
// final parent. Activating the object also marks it as used: Awake takes an active object as
// already placed and copies it for the next entry.
void IslandInit::PlaceObject(const IslandInfo::ObjectInfo& o, engine::GameObject* go) {
    if (o.isFont && levelsfont) go->transform()->SetParent(levelsfont->transform(), false);
    SetLocal(go->transform(), o.localPosition, o.localScale);
    go->SetActive(true);
}

// The boat reference and the Atlantis entry at the end are set up even when no layout was read;
// everything between depends on the layout.
void IslandInit::Awake() {
    AreaManager* controller = AreaManager::Instance;
    // Instance may not be set yet when this Awake runs, so the scene is searched as a fallback.
    if (controller == nullptr) controller = engine::GameObject::FindObjectOfType<AreaManager>();
    if (controller != nullptr) {
        controller->MasterAreaInfo = AreaInfoManager::MastherLevel();
        controller->CurrentAreaInfo = AreaInfoManager::AreaInfo();
    }
    PersistentData* progress = PersistentData::Instance();
    PlayerStatusData* status = PlayerStatusData::Instance;
    const int area = progress ? progress->GetCurrentAreaIndex() : 0;
    _hasInfo = LoadLayout();
    if (!_hasInfo) engine::Log::Warning("No island layout for area " + std::to_string(area));

    if (_hasInfo) {
        // Background.
        if (Bg) {
            // Without a decoded picture the image keeps the sprite it has, but still takes the
            // layout's size, position and scale.
            if (_bgSprite) Bg->SetSprite(_bgSprite);
            if (auto* rt = Bg->rectTransform()) {
                rt->SetSizeDelta(info.bgSize);
                rt->SetAnchoredPosition(info.bgPos);
                rt->SetLocalScale(info.bgScale);
            }
        }
        // Decorations; an index the scene does not prepare is skipped.
        for (const IslandInfo::ObjectInfo& o : info.objects) {
            engine::GameObject* go = Prepared(o.index);
            if (go == nullptr) {
                engine::Log::Warning("Island layout " + infoName + ": no prepared object " +
                                     std::to_string(o.index));
                continue;
            }
            // Two entries may name the same index. With index 5 twice, the first activates the
            // prepared object and the second finds it active and gets a copy. If no copy can be
            // made, that entry is skipped.
            if (go->activeSelf()) go = CopyOf(go);
            if (go != nullptr) PlaceObject(o, go);
        }
        // The boat, on the side the player sails on next; without both places it stays hidden.
        engine::GameObject* boatObject = Prepared(0);
        // Two entries are required because the side chosen below is used directly as an index, 0
        // or 1.
        if (boatObject != nullptr && info.boatInfos.size() >= 2) {
            // Area 0 has no previous island, so it keeps side 1, and area 92 takes side 0 even
            // when its last level is won. In between, a won last level gives 1 and anything else
            // gives 0. This must agree with the target chosen in BoatClick, or the boat would wait
            // on one side and sail to the other.
            int side = 1;
            if (area != 0 && progress != nullptr) {
                // One branch is a temporary, so the whole expression yields a copy of the records,
                // kept alive by the const reference.
                const auto& levels =
                    progress->playerProgresionData.areaList.size() > static_cast<std::size_t>(area)
                        ? progress->playerProgresionData.areaList[static_cast<std::size_t>(area)]
                              .levelProgressionDatas
                        : std::vector<LevelProgressionData>{};
                const bool lastWon = !levels.empty() && levels.back().WinningTimes > 0;
                side = lastWon && area != 92 ? 1 : 0;
            }
            PlaceObject(info.boatInfos[static_cast<std::size_t>(side)], boatObject);
            // The world position is only right once PlaceObject has set parent, position and
            // scale, so it is stored after that call.
            if (auto* b = boatObject->GetComponent<::Boat>()) b->pos = boatObject->transform()->position();
        }
    }

    // Level buttons: one per level, cut to what the layout, the area and its records all have.
    AreaButtonManager* manager = controller ? controller->AreaButtonManager.get() : nullptr;
    if (manager == nullptr) manager = engine::GameObject::FindObjectOfType<AreaButtonManager>();
    if (_hasInfo && btnPfb) {
        const ::AreaInfo* areaInfo = AreaInfoManager::AreaInfo();
        const std::size_t levels = areaInfo ? areaInfo->LevelInfos.size() : 0;
        std::size_t records = 0;
        if (progress != nullptr && area >= 0 &&
            static_cast<std::size_t>(area) < progress->playerProgresionData.areaList.size())
            records = progress->playerProgresionData.areaList[static_cast<std::size_t>(area)]
                          .levelProgressionDatas.size();
        // With 12 positions, 10 levels and 9 records, 9 buttons are built and the mismatch is
        // logged. The minimum keeps the loop inside the positions and gives each button both a
        // level and a record.
        const std::size_t count = std::min({info.btnsPos.size(), levels, records});
        if (count != info.btnsPos.size() || count != levels || count != records)
            engine::Log::Warning("Island layout " + infoName + " has " + std::to_string(info.btnsPos.size()) +
                                 " buttons for " + std::to_string(levels) + " levels and " +
                                 std::to_string(records) + " records; " + std::to_string(count) +
                                 " are built");
        std::vector<engine::Ref<AreaButton>> buttons;
        for (std::size_t i = 0; i < count; ++i) {
            engine::GameObject* go = CopyOf(btnPfb.get());
            if (go == nullptr) break;
            SetLocal(go->transform(), info.btnsPos[i], info.btnsScale);
            go->SetActive(true);
            auto* button = go->GetComponent<AreaButton>();
            // Added even when the component is null, so that entry i of the list keeps standing
            // for level i.
            buttons.emplace_back(button);
            // The button named by the AreaButton is preferred; otherwise one on the copy itself is
            // used. With neither, the copy stays visible but gets no click handler.
            engine::Button* click =
                button && button->button ? button->button.get() : go->GetComponent<engine::Button>();
            if (click == nullptr) continue;
            const int index = static_cast<int>(i);
            // Only the level index is captured. The singletons are looked up at the click, so the
            // handler does not hold pointers taken while the scene was being built.
            click->onClick.Add(this, [index] {
                SceneTransitor* transitor = SceneTransitor::Instance();
                PlayerStatusData* s = PlayerStatusData::Instance;
                if (transitor && transitor->CurrentSceneType() != SceneType::LevelType && s &&
                    s->NewUserFristClick)
                    s->NewUserFristClick = false;
                if (AreaManager::Instance) AreaManager::Instance->JumpToLevel(index);
            });
        }
        // Counted before the move below, which hands the list over to the manager in place of its
        // former one.
        _buttons = static_cast<int>(buttons.size());
        if (manager != nullptr) manager->buttons = std::move(buttons);
    }

    // Path dots for the unlocked levels.
    if (_hasInfo && ligntDotPfb && progress != nullptr) {
        const int unlocked = progress->GetCurrentAreaMaxIndex();
        int n = 0;
        if (unlocked >= 1 && !info.LigntDotShowIndex.empty()) {
            // With 5 entries, 3 unlocked levels read entry 2, and 8 unlocked levels read entry 4,
            // the last. The test above rules out zero, where subtracting 1 from an unsigned value
            // would wrap round.
            const std::size_t at =
                std::min(static_cast<std::size_t>(unlocked), info.LigntDotShowIndex.size()) - 1;
            // The count comes from the layout and is held between 0 and the number of dot
            // positions, so 40 with 30 positions shows 30 and the loop cannot run past the list.
            n = std::clamp(info.LigntDotShowIndex[at], 0, static_cast<int>(info.LigntDotPos.size()));
        }
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = CopyOf(ligntDotPfb.get());
            if (go == nullptr) break;
            SetLocal(go->transform(), info.LigntDotPos[static_cast<std::size_t>(i)], info.LigntDotScale);
            go->SetActive(true);
            _dots.emplace_back(go);
        }
    }

    // Set even if the boat was never placed; BoatClick checks that the boat is active before using
    // it.
    if (engine::GameObject* b = Prepared(0)) boat = engine::Ref<::Boat>(b->GetComponent<::Boat>());
    if (controller != nullptr && boat) controller->boat = boat;

    if (atlantisBtn) {
        const bool show =
            area == kAtlantisArea && status != nullptr && status->CurrentFinishedLevelIndex >= kAtlantisLevel;
        atlantisBtn->SetActive(show);
    }
}

void IslandInit::AtlantisClick() {
    AtlantisMananger::ShowMenu();
}

// Picks the neighbouring area and starts the trip. Nothing happens when the boat is hidden, when
// progress or controller is missing, or when the current area has no record.
void IslandInit::BoatClick() {
    if (!boat || !boat->gameObject()->activeInHierarchy()) return;
    // A boat that is still being animated ignores further clicks, so a second tap cannot start a
    // second trip.
    if (engine::Tween::IsTweening(boat->gameObject())) return;
    PersistentData* progress = PersistentData::Instance();
    AreaManager* controller = AreaManager::Instance;
    if (progress == nullptr || controller == nullptr) return;
    const int area = progress->GetCurrentAreaIndex();
    const auto& list = progress->playerProgresionData.areaList;
    if (area < 0 || static_cast<std::size_t>(area) >= list.size()) return;
    const auto& levels = list[static_cast<std::size_t>(area)].levelProgressionDatas;
    const bool forward = !levels.empty() && levels.back().WinningTimes > 0;
    // There is no island before area 0, so an unfinished last level leads to a message instead of
    // a trip back. The message waits for the boat's fade callback.
    if (area == 0 && !forward) {
        boat->Fade([] {
            PlayerSettingsUI::NeedUnlock(
                engine::Localization::Get("Please finish last island in order to proceed"));
        });
        return;
    }
    // Area 0 leads to 1 and area 92 always back to 91. Area 5 leads to 6 once its last level is
    // won, otherwise to 4.
    const int target = area == 0 ? 1 : (area == 92 ? 91 : (forward ? area + 1 : area - 1));
    InMapTutorial::Block(true);
    ::MainCharacter* character = controller->MainCharacter.get();
    const engine::Vector3 at = boat->transform()->position();
    // The callbacks run later, when this island may be gone, so they hold a Ref to it and test it
    // at each stage instead of capturing the bare pointer.
    auto depart = [self = engine::Ref<IslandInit>(this), target] {
        if (!self || !self->boat) return;
        self->boat->WavesToHide([self, target] {
            if (self) self->LoadArea(target);
        });
    };
    // With no character to wait for, the boat leaves at once; otherwise its departure is the
    // jump's callback.
    if (character == nullptr) {
        depart();
        return;
    }
    character->DoJump(at, depart);
}

// Ignored while a scene is already loading. The target's bundle is checked before the progress
// data is touched, so a trip that ends in the download panel leaves the current world unchanged.
void IslandInit::LoadArea(int index) {
    SceneTransitor* transitor = SceneTransitor::Instance();
    if (transitor == nullptr || transitor->LoadingScene()) return;
    transitor->FromBoat = true;
    const ::AreaInfo* target = AreaInfoManager::GetAreaInfo(index);
    // Only the first bundle name of the target decides whether the trip can go on, whereas
    // LoadLayout later tries the names in turn.
    const std::string first = target && !target->islandInfoNames.empty() ? target->islandInfoNames[0] : "";
    const std::string path = DownloadManage::Instance
                                 ? DownloadManage::Instance->CheakRes(first, true, index)
                                 : engine::Files::Combine(engine::Paths::streamingAssetsPath(), first);
    if (first.empty() || path.empty()) {
        // The trip ends here, so the block set by BoatClick is lifted before the download panels
        // are shown.
        InMapTutorial::Block(false);
        if (DownloadInfoButton::Instance) DownloadInfoButton::Instance->Show(true, true);
        if (DownloadPanel::Instance) DownloadPanel::Instance->ShowDownLoading(true, true);
        return;
    }
    PersistentData* progress = PersistentData::Instance();
    if (progress == nullptr) return;
    progress->playerProgresionData.CurrentWorldIndex = WorldOfArea(index);
    const auto& names = progress->playerProgresionData.areaNames;
    if (names.empty()) {
        engine::Log::Warning("World not populated yet");
        return;
    }
    // The size is cast to int before 1 is subtracted, which keeps the comparison signed; 93 names
    // allow the indices 0 to 92.
    if (index >= 0 && index <= static_cast<int>(names.size()) - 1) {
        transitor->LoadArea(index);
    } else {
        engine::Log::Warning("Trying to load scene " + std::to_string(index) + ", while there are only" +
                             std::to_string(names.size()) + " areas");
    }
}

// The strings are the names by which template data finds these members, so they must keep matching
// it even if a member is renamed. The boat reference is not listed because Awake fills it from the
// first prepared object.
VI_TEMPLATE_COMPONENT(IslandInit, f.Ref("Bg", &IslandInit::Bg); f.Ref("btnPfb", &IslandInit::btnPfb);
                      f.Ref("ligntDotPfb", &IslandInit::ligntDotPfb);
                      f.Field("objects", &IslandInit::objects); f.Ref("levelsfont", &IslandInit::levelsfont);
                      f.Ref("atlantisBtn", &IslandInit::atlantisBtn);
                      f.Method("BoatClick", &IslandInit::BoatClick);
                      f.Method("AtlantisClick", &IslandInit::AtlantisClick););
