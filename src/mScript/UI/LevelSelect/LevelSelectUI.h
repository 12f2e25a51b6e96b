/*
 * Interface of the popup that starts a level, used for normal and master levels alike. Open
 * receives the level, its number, its progress record and a master flag, and private fields of
 * matching types hold such values between that call and later button presses. Level data and
 * sprites are held by plain pointer, so this class does not own them and they must stay alive
 * while the popup uses them. Steps that span several frames are declared as routines and take
 * their strings, lists and callbacks by value.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Text.h"
#include "mScript/PlayerData/ItemType.h"

namespace engine {
// Forward declarations are enough here because the header only names these types in Ref, pointer
// and reference form. A source file that calls into one of them has to include its header.
class Animation;
class Button;
class Canvas;
class GameObject;
class Image;
class ParticleSystem;
struct Sprite;
}  // namespace engine
struct LevelInfo;
struct LevelProgressionData;
class ItemButtonController;
class PlayerMoneyManager;
class SceneTransitor;
class InventoryManager;
class LevelSelectMessagePanel;

// The level-begin popup ("UIE - LevelSelect"): title, stars, price or ticket, the booster row or the
// gift strip, the video offer of one free booster and its roulette.
class LevelSelectUI : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> LevelSelectContainer;
    engine::Ref<engine::UIPanel> LevelContent;
    engine::Ref<engine::UIPanel> Leaves;
    engine::Ref<engine::UIPanel> Item1;
    engine::Ref<engine::UIPanel> Item2;
    engine::Ref<engine::UIPanel> Item3;
    std::vector<engine::Ref<engine::UIPanel>> Plays;
    engine::Ref<engine::UIPanel> Exit;
    engine::Ref<engine::UIPanel> RandomItemAni;
    std::vector<engine::Ref<engine::Button>> Selects;
    engine::Ref<ItemButtonController> Controller;
    engine::Ref<engine::Text> LevelTextHead;
    engine::Ref<engine::Text> LevelText;
    std::vector<engine::Ref<engine::Text>> CostTexts;
    engine::Ref<engine::GameObject> Star1;
    engine::Ref<engine::GameObject> Star2;
    engine::Ref<engine::GameObject> Star3;
    engine::Ref<engine::ParticleSystem> Star1Particle;
    engine::Ref<engine::ParticleSystem> Star2Particle;
    engine::Ref<engine::ParticleSystem> Star3Particle;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Animation> anim;
    std::vector<engine::Ref<engine::Image>> FreePlanks;
    std::vector<engine::Ref<engine::Text>> FreeCardCounts;
    engine::Ref<LevelSelectMessagePanel> messagePanel;
    engine::Ref<PlayerMoneyManager> _playerMoneyMagerRef;
    engine::Ref<SceneTransitor> _sceneTransitor;
    engine::Ref<InventoryManager> _inventoryManagerRef;
    bool _loadingLevel = false;
    engine::Ref<engine::GameObject> ItemIconSprite;
    engine::Ref<engine::Transform> ParentTransform;
    std::vector<engine::Ref<engine::Transform>> ItemT;
    std::vector<engine::Ref<engine::Transform>> EndButtonT;
    engine::Ref<engine::GameObject> MidPlankUI;
    engine::Ref<engine::GameObject> MidPlankUI_SR;
    engine::Ref<engine::Text> text_SR;
    engine::Ref<engine::Image> progress_SR;
    float progress_f = 0.0f;
    engine::Ref<engine::UIPanel> box;
    engine::Ref<engine::UIPanel> progress;
    engine::Ref<engine::Image> boxImage;
    // The vector owns only the pointers, not the sprites, so whatever supplies the sprites must
    // keep them loaded while they can still be shown.
    std::vector<const engine::Sprite*> boxSprite;
    engine::Ref<engine::GameObject> BotPlank;
    engine::Ref<engine::GameObject> BotPlankLong;
    engine::Ref<engine::Image> RandomIcon;
    engine::Ref<engine::Button> SelectAD;
    engine::Ref<engine::Image> RandomIconBig;
    engine::Ref<engine::ParticleSystem> randomPs;
    engine::Ref<engine::Image> BgIm;
    engine::Ref<engine::GameObject> bg1Object;
    engine::Ref<engine::Button> atlantisBtn;

    PlayerMoneyManager* PlayerMoneyManagerRef();

    // For master levels, MasterLevelUI passes a one-based index together with zero-based data:
    // index 35 comes with the level info and the progress record stored at position 34. Both
    // pointers refer to data owned by the area and the persistent data, so neither may be deleted
    // here.
    void Open(const LevelInfo* levelInfo, int index, const LevelProgressionData* levelProgression,
              bool isMasterLevel);
    void Close(bool NotPlayAimation);
    void PlayShowAnimation();
    void ShowItem1();
    void ShowItem2();
    void ShowItem3();
    void ShowExit();
    void ShowPlay();
    // Both names are taken by value because a routine can resume after the caller's strings are
    // gone, and a reference parameter would then dangle.
    engine::Routine SetBG(std::string bundleName, std::string bgName);

    // Booster strips and the video offer.
    void HandleItemUse(ItemType type);
    void DoItemIconFly(int index, ItemType type);
    // The list is copied into the routine for the same reason, so a later change to the caller's
    // list cannot disturb a running roulette.
    engine::Routine RandomIconCor(std::vector<ItemType> itemTypes);
    void ShowVideo(std::function<void(bool)> videoOver);
    ItemType GetRandomTyep(const std::vector<ItemType>* itemNeeded);

    // The popup is on screen (showing or shown).
    bool IsOpen() const;
    // Null until a level has been set. The caller gets a borrowed pointer and must not keep it
    // longer than the level data lives.
    const LevelInfo* levelInfo() const { return _levelInfo; }
    int ticketCount() const { return _count; }
    // The offer list of the last opening with the long strip.
    const std::vector<ItemType>& offerList() const { return _offers; }
    bool rouletteRunning() const { return _rouletteRunning; }

  protected:
    void Awake() override;

  private:
    void OnPlayNormal();
    void OnPlayMaster();
    void OnVideoPress();
    void ChooseStrips(const LevelInfo& levelInfo, const LevelProgressionData* progression);
    void Shortage();
    void TicketEnding(bool rewarded);
    void PaidEnding(bool rewarded);
    void StartRoulette();
    void AfterLoadRequested();
    // The callback is passed by value, so it stays valid across the wait even if the caller's copy
    // is destroyed.
    engine::Routine VideoOverNextFrame(std::function<void(bool)> videoOver, bool finish);
    bool ShortStripActive() const;
    bool BoosterStripActive() const;

    const LevelInfo* _levelInfo = nullptr;
    int _index = 0;
    bool _isMasterLevel = false;
    int _count = 0;
    // offerList hands this vector out by reference, so a caller that needs the offers beyond the
    // next change must copy them.
    std::vector<ItemType> _offers;
    bool _rouletteRunning = false;
    float _flicker = 1.0f;
};
