#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "mScript/PlayerData/ItemType.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class SpotlightMask;
class Text;
class Transform;
class UIButton;
class UIPanel;
}  // namespace engine

class Card;
class CardHintManager;
class GivePropsPanel;
class ItemButton;
class ItemButtonController;
class LevelManager;
class LevelSelectUI;
class MasterTips;
class MoneyItemButton;
class TutorialBannerAni;
class UITimeFreeProp;
enum class CardType : std::int32_t;

// The in-level display: background, undo and add-cards buttons, stock counter, End Game, the usage
// banners, the side panels, the pearl counter, the tutorial spotlights and arrows. It decides
// nothing about play; the table and the tutorials tell it what to show.
class LevelUIManager : public engine::Component {
  public:
    static constexpr float TargetHeightLengthRatio = 0.5625f;
    static constexpr float TargetCameraSize = 5.0f;

    // Camera
    engine::Ref<engine::Camera> MainCamera;
    // Add-cards panel
    engine::Ref<engine::UIPanel> AddCardElement;
    engine::Ref<engine::UIButton> Add5CardButton;
    engine::Ref<engine::GameObject> Add5CardNum;
    engine::Ref<engine::Text> Add5CardNumText;
    engine::Ref<engine::Text> AddCardInSamePrice;
    engine::Ref<engine::Text> AddCardCostText;
    // Video add panel
    engine::Ref<engine::UIPanel> AddCardElement2;
    engine::Ref<engine::UIButton> Add3CardButton;
    engine::Ref<engine::UIButton> SkipButton;
    // Side panels
    engine::Ref<engine::UIPanel> WildCardElement;
    engine::Ref<engine::UIPanel> LightningCardElement;
    engine::Ref<engine::UIPanel> ItemElement;
    engine::Ref<engine::UIPanel> ComboBarElement;
    // Sale badges
    engine::Ref<engine::UIPanel> addCardVdieoElement;
    engine::Ref<engine::GameObject> LightningSale;
    engine::Ref<engine::GameObject> WildSale;
    engine::Ref<engine::GameObject> addCardVideo3;
    engine::Ref<engine::GameObject> addCardVideo5;
    // Pearls
    engine::Ref<engine::Text> pearlCount;
    // Axe
    float AxeAnimationTime = 1.0f;
    engine::Ref<engine::ParticleSystem> AxeHitParticles;
    // End Game
    engine::Ref<engine::UIPanel> EndGameElement;
    // Undo
    engine::Ref<engine::UIButton> UndoButton;
    engine::Ref<engine::Text> UndoCostText;
    engine::Ref<engine::Image> CostBg;
    engine::Ref<engine::UIPanel> UndoElement;
    engine::Ref<engine::GameObject> UndoNum;
    engine::Ref<engine::Text> UndoNumText;
    engine::Ref<engine::GameObject> UndoFree;
    engine::Ref<engine::Text> UndoFreeText;
    // Card case, totems, stock
    engine::Ref<engine::UIButton> CardCaseButton;
    engine::Ref<engine::UIPanel> CardCaseElement;
    engine::Ref<engine::UIPanel> TotemElement;
    engine::Ref<engine::UIPanel> CardLeftCountElement;
    engine::Ref<engine::Text> CardLeftCountText;
    // Usage banner
    engine::Ref<engine::UIPanel> ItemUsageElemnt;
    engine::Ref<engine::Text> ItemUsageText;
    engine::Ref<engine::Image> ItemUsageImage;
    std::string UnlockRedIcon;
    std::string UnlockBlackIcon;
    std::string LightningIcon;
    std::string WildCardIcon;
    std::string FlowerIcon;
    // Background and blocker
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> InvisibleBlock;
    // Tutorial anchors
    engine::Ref<engine::Canvas> Item1Canvas;
    engine::Ref<ItemButton> ItemButton1;
    engine::Ref<engine::SpotlightMask> DarkMaskedImage;
    engine::Ref<engine::Image> HighLight;
    engine::Ref<engine::Image> arrow;
    engine::Ref<engine::GameObject> HighLight2;
    engine::Ref<engine::GameObject> TutorialArrowObject;
    engine::Ref<::GivePropsPanel> GivePropsPanel;
    float ZoomingTime = 1.0f;
    engine::Ref<engine::Transform> StackPosition;
    engine::Ref<engine::RectTransform> masterCanvas;
    engine::Ref<engine::Button> DarkMaskedClick;
    engine::Ref<engine::UIPanel> GuideAsk;
    engine::Ref<engine::GameObject> SkipBtn;
    engine::Ref<TutorialBannerAni> tutorialBanner;
    bool ZoomInFinished = false;
    bool ZoomOutFinished = false;
    // Booster row
    engine::Ref<engine::UIPanel> ItemButtonsElement;
    engine::Ref<::ItemButtonController> ItemButtonController;
    engine::Ref<MoneyItemButton> ChainLightningButton;
    engine::Ref<MoneyItemButton> WildCardButton;
    engine::Ref<::MasterTips> MasterTips;
    // Decoration shown only with the fallback background "bg1".
    engine::Ref<engine::GameObject> bg1Object;
    // Which buttons this level may show.
    bool ShowUndo = false;
    bool ShowTopRight = true;
    bool ShowWild = false;
    bool ShowLightning = false;
    // Raised for the tutorial transitions.
    engine::Event<> OnTutorialItemClicked;
    engine::Event<> OnWildCardClicked;
    engine::Event<> OnCardCaseClicked;
    engine::Event<> OnScreenClicked;
    // Others
    engine::Ref<engine::Button> ScreenButton;
    engine::Ref<LevelManager> levelMgRef;
    engine::Ref<UITimeFreeProp> timeFreeProp;
    engine::Ref<engine::Transform> levelSelectUIParent;
    engine::Ref<LevelSelectUI> _levelSelectUI;
    // Costs
    float _levelCost = 0.0f;
    float _undoCost = 0.0f;
    float _addCardCost = 0.0f;
    // An add-cards tutorial is up.
    bool _add3TutorialOn = false;
    bool _add5TutoiralOn = false;
    // Numbered copies of HighLight and of arrow.
    std::map<int, engine::Ref<engine::RectTransform>> HighLights;
    std::map<int, engine::Ref<engine::RectTransform>> arrows;
    // Free undo seconds left; the countdown has begun.
    int undoFreeTime = 0;
    bool undoFreeTimeRun = false;

    // Stock counter and End Game
    void ToggleLeftCardCount(bool onOff);
    void ChangeLeftCardCount(int count);
    void ToggleEndGame(bool onOff);

    // Usage banners
    void ShowCardUsage(CardType type, std::function<void()> afterAnimation);
    void ShowItemUsage(ItemType type, std::function<void()> afterAnimation);

    // Side panels
    engine::Routine PrepareUI(std::function<void()> OnTopRightShow);
    void ToggleWildCardElement(bool toggle);
    void ToggleLightningCardElement(bool toggle);
    void ToggleItemElement(bool toggle);
    void ShowCardCaseElement();
    void ShowTotemElement();
    void TurnOffAllUI(bool istest);
    engine::Routine ThrowAxe(std::function<void()> endAction);

    // Pearls
    void UpdatePeaelText(int old);
    static std::string PearlCountChange(int p);

    // Level-begin popup inside the level.
    void ShowLevelSelectUI();

    // Tutorial forwarding
    void ShowTutorialText(const std::string& message, engine::Vector3 pos);
    void ShowTutorialTextArrows(bool b);
    void HideTutorialMessage();
    void AddTutorialItem(int count);
    void ToggleBlockUserAction(bool toggle);
    void TutorialItemClicked();
    void AddWildCardClicked();
    void CardCaseClicked();
    void ScreenButtonClicked();

    // Spotlight, holes and arrows
    void ToggleHighlight(engine::Transform* targetTransform, engine::Canvas* LiftingCanvas, float size,
                         bool toggle, std::function<void()> onInAnimaionFinish = nullptr, bool noDrop = false,
                         float sizeY = 0.0f);
    void ToggleHighlight2(Card* c, engine::Transform* targetTransform0, float size0, float sizeY0,
                          engine::Canvas* LiftingCanvas0, engine::Transform* targetTransform1,
                          engine::Canvas* LiftingCanvas1, float size1, bool toggle,
                          std::function<void()> onInAnimaionFinish = nullptr, bool noDrop = false,
                          float sizeY = 0.0f);
    void ToggleItemHighlight(bool toggle, CardHintManager* cardHintManager);
    void ToggleCardCaseHighlight(bool toggle, bool noDrop);
    void ToggleWildCardItemHighlight(bool toggle, CardHintManager* cardHintManager);
    void ToggleComboBarHightlight(bool toggle);
    void ToggleUndoItemHightlight(bool toggle);
    void ToggleMasterItemHightlight(bool toggle, engine::Transform* position, engine::Canvas* canvas);
    void ToggleTotemHightlight(bool toggle, CardHintManager* cardHintManager, Card* c);
    void ToggleTotemHightlight(bool toggle);
    void TurnOffHighlight();
    void ShowDarkMasked(bool b);
    void ShowHighLight(int id, engine::Vector3 pos, bool b, float x, float y);
    void ShowArrows(int id, engine::Vector3 pos, bool b, float distance, float angle);
    void HideAllArrows();
    void ToggleDarkMaskedClick(engine::Vector3 pos, bool b, std::function<void()> click);
    // Pixels from the bottom left to an anchored position on the root canvas.
    engine::Vector2 ScreenToCanvas(engine::Vector3 pos) const;

    // Undo and add-cards prices
    void SetLevelCost(float levelCost);
    float GetUndoCost() const;
    float GetAddCardCost() const { return _addCardCost; }
    void UpdateUndoCost(bool FreeUndo);
    void UpdateAddCardCost(bool isfree, bool delay);
    static std::string MoneyDisplay(float amount);
    void ToggleUndoButton(bool onOff, bool setActiveFalse);
    void ToggleEnableUndoButton(bool onOff);
    void SetUndoFreeTime(int time);
    void UpdateUndoForFreeTime();
    void ToggleAddCard(bool onOff, bool showAdd3Card);
    void ShowAdd3CardsTutorial();
    void HideAdd3CardsTutorial();
    void ShowAddCardsTutorial();
    void HideAdd5Tutorial();

    // The camera rule for a screen of that size; the scene's own size stays below the target ratio.
    static float CameraSizeFor(int pixelWidth, int pixelHeight, float sceneSize);

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    engine::Routine SetBG(std::string bundleName, std::string bgName);
    engine::Routine FirstFrame();
    engine::Routine DelayedAddCardCostText();
    engine::Routine UndoFreeCountdown();
    engine::Routine HideAdd3CardsTutorialCo();
    engine::Routine OpenLevelSelectUINextFrame();
    void OpenLevelSelectUI();
    void ApplyCameraRule();
    void BannerHidden(std::function<void()> afterAnimation, bool resetThirtySecond);
    void ShowBanner(std::function<void()> afterAnimation, bool resetThirtySecond);
    void LiftCanvas(engine::Canvas* canvas);
    void DropCanvas(engine::Canvas* canvas, bool noDrop);
    engine::RectTransform* HighLightRect() const;
    void OnAdd5TutorialTap();

    // The camera size the scene came with, so a resize back restores it.
    float _sceneCameraSize = 0.0f;
    bool _cameraRuleOn = false;
    int _screenWidth = 0;
    int _screenHeight = 0;
    // The top-right row has been removed by its first hide.
    bool _itemElementRemoved = false;
    bool _itemElementDestroyOnHide = false;
    // Run-time tap listener of the +5 tutorial (the table's own handler is scene-bound).
    std::uint64_t _add5TapListener = 0;
    std::uint64_t _add3TapListener = 0;
    // The +5 price the tutorial set aside; kept while a tutorial is pending.
    float _rememberedAddCardCost = 0.0f;
    bool _add5Pending = false;
    // Switch-offs of each spotlight, so a zoom-in that ends after one lifts nothing.
    std::uint64_t _highlightOffs = 0;
    std::uint64_t _highlight2Offs = 0;
};
