/*
 * Holds the shared state of one card table and declares the steps that act on it, from the deal to
 * the end panel. StartLevel and the dealing methods fill _pool and _stock; taps then go through
 * HandleClick to the pool, stock or waste handler, which work on the same containers. Changes that
 * can be taken back are kept as command lists for Undo. Much of the work runs as engine routines
 * beside plain methods, so a step may still be in progress after the call that began it, and the
 * flags carry that knowledge between calls. The end panel methods belong after the result is
 * known.
 */
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "mScript/Card/CardType.h"
#include "mScript/DUtility/CommandList.h"
#include "mScript/GamePlay/Effects/PersistentItemUsage.h"
#include "mScript/Level/InGameParticle.h"
#include "mScript/Level/LevelData.h"
#include "mScript/Level/PlayerEndGameSelection.h"
#include "mScript/PlayerData/ItemType.h"

// These types are only declared, which is enough for the references and pointers below and keeps
// their headers out of this one. Code that calls into a card, panel or manager has to include that
// type's own header. PersistentItemUsage is held by value as ItemUsage, so its full definition is
// included above.
class AtlantisComboBar;
class BounceCardManager;
class Card;
class CardHintManager;
class ChainLightningSkill;
class ComboCounter;
class DailyTaskWindowInLevel;
class Deck;
class DTutorialManager;
class EndGamePanel;
class EndgameHandCounter;
class GirlJump;
class InGameTimer;
class InventoryManager;
class Lensbrightness;
class LevelUIManager;
struct LevelProgressionData;
class MasterCombo;
class NormalCard;
class PersistentData;
class PlayerMoneyManager;
class PositionTranslator;
class SceneTransitor;
class TotemButton;
struct LevelInfo;
namespace DUtility {
class DResourceManager;
}

// The one controller of the card table: it deals, routes every tap, keeps the stock, the waste,
// the covers and the undo stack, detects the end of the level and records it.
class LevelManager : public engine::Component {
  public:
    // ---- table state ----
    std::vector<engine::Ref<Card>> _pool;
    // The last card is turned next.
    std::deque<engine::Ref<Card>> _stock;
    // The waste; its back is the card to match.
    std::vector<engine::Ref<Card>> _stack;
    // Holds ints rather than card references, so the entries keep no card alive and have to be
    // looked up before a card can be used.
    std::vector<int> _interactableCards;
    // Reading a missing key with operator[] would insert it with the value 0 and so change the
    // table. Use find or count for a mere test; const methods have to do so anyway.
    std::map<int, int> _cardsCoverDict;
    // The undo history, oldest first if lists are pushed at the back. Ownership is shared, so a
    // list taken out here lives on while someone still holds it.
    std::vector<std::shared_ptr<DUtility::CommandList>> _commandLists;
    std::vector<engine::Ref<Card>> faceUpCardStore;
    std::vector<int> tutorialShootingCards;
    std::vector<int> transparencyCards;
    std::vector<int> backCards;

    // ---- tuning ----
    float BounceOffTime = 0.6f;
    // These tuning values are defaults for a new instance. They are public and not constant, so a
    // value assigned later wins over the one written here.
    float CardDealingInterval = 0.1f;
    float CardDealingSpeed = 0.2f;
    float TotalHandCountTime = 2.0f;
    float LoseAnimationTime = 1.5f;
    float FlipCardTime = 0.5f;
    float PopCardTime = 1.0f;
    float SpecialCardPopWaitTime = 0.5f;
    float FlipPopCommandPopTime = 0.5f;
    float FlipPopCommandJumpHeight = 2.0f;
    float QueueCardDistance = 0.01f;
    float ShootingTime = 0.7f;
    float StackPadding = 0.1f;
    float StackZSnapPosition = 50.0f;
    float StartAnimationTime = 1.0f;
    float ChanceOfGettingSpecialCard = 0.5f;
    float FlatBonuseBase = 0.0f;

    // ---- scene references ----
    engine::Ref<ComboCounter> Counter;
    engine::Ref<::MasterCombo> MasterCounter;
    // The leading :: is needed wherever a field bears the same name as its type. Inside the class
    // the plain name means the field, so AtlantisComboBar without :: would no longer name the
    // class.
    engine::Ref<::AtlantisComboBar> AtlantisComboBar;
    engine::Ref<InGameTimer> Timer;
    engine::Ref<::Deck> Deck;
    engine::Ref<LevelUIManager> LvlUIManager;
    engine::Ref<::EndGamePanel> EndGamePanel;
    engine::Ref<DailyTaskWindowInLevel> dailyTaskWindow;
    std::vector<engine::Ref<EndgameHandCounter>> EndGameHandCount;
    engine::Ref<TotemButton> totemButton;
    engine::Ref<GirlJump> girlJump;
    engine::Ref<Lensbrightness> brightnessAdjust;
    engine::Ref<::ChainLightningSkill> ChainLightningSkill;
    engine::Ref<BounceCardManager> bcM;
    PersistentItemUsage ItemUsage;
    engine::Ref<PositionTranslator> Translator;
    engine::Ref<engine::Transform> QueueTransform;
    engine::Ref<engine::Transform> StackTransform;
    engine::Ref<engine::Transform> StockDealingTransform;
    engine::Ref<engine::Transform> CardCasePositon;
    // Templates of the particles made at run time; scene objects switched on and off.
    std::string DustParticles = "DustParticles";
    // Held as a name and not as a reference, so a misspelt name still compiles and can only show
    // up at run time.
    std::string WaterParticles = "WaterSplashParticles";
    engine::Ref<engine::GameObject> SnowSystem;
    engine::Ref<engine::ParticleSystem> ConfettiShowerRainbow;
    std::string pearlM;
    engine::Ref<engine::Transform> pearlT;
    engine::Ref<engine::SpriteRenderer> photoscopeRenderer;

    // ---- cached services and level data ----
    engine::Ref<PersistentData> _persistentDataCache;
    engine::Ref<SceneTransitor> _sceneTransitorCache;
    engine::Ref<InventoryManager> _inventoryManager;
    engine::Ref<DUtility::DResourceManager> _resouremanagerRef;
    engine::Ref<PlayerMoneyManager> _playerMoneyManagerRef;
    // Null until a level's data is assigned, so nothing may read through it before then.
    std::shared_ptr<LevelData> _levelData;
    engine::Ref<CardHintManager> _cardHintMangerRef;
    engine::Ref<DTutorialManager> _tutorialManager;

    // ---- positions ----
    engine::Vector3 CurrentQueuePosition;
    engine::Vector3 _currentAddingPosition;
    engine::Vector3 CurrentStackPosition;

    // ---- input and play flags ----
    bool _canBeControlled = true;
    // A second lock beside _canBeControlled. CanBeControlled needs both to be true, so while this
    // one is false, ToggleUserControl(true) does not bring control back.
    bool forceControll = true;
    bool hasCardMoving = false;
    bool inLighting = false;
    // A count and not a flag, so that pauses can overlap. Two raises make it 2; the first release
    // leaves 1 and LightingPause still answers true, and only the second brings it to 0. Each
    // raise therefore needs exactly one matching release.
    int LightingPauseCount = 0;
    bool _ableToFlip = true;
    bool _checkFlipWithOption = false;
    bool _originalCheckFlipWithOption = false;
    bool isChecking = false;
    bool GameWon = false;
    // Starts false together with GameWon, so a table in play is neither won nor lost. Not being
    // won must not be read as a loss.
    bool GameLost = false;
    bool _delayWin = false;
    // Keeps hold of a running routine, so that a delayed win can still be reached after the call
    // that started it has returned.
    engine::RoutineHandle delayWinCor;
    bool _freeUndo = false;
    bool HasUnlockSandCard = false;
    bool IsTotemAniOver = false;
    int FlyCardCount = 0;
    bool Nexting = false;
    bool reChoose = false;
    bool _registered = false;
    // Times the double coins were paid at this end panel.
    int doublePaid = 0;
    // Times the axe struck.
    int axeHits = 0;
    bool isVideoSucces = false;
    bool ShowVideo = false;
    engine::Ref<Card> CardCaseTemp;
    bool CardCasing = false;
    bool CardCaseCanUse = true;
    int popCardCount = 0;
    float DisableTime = 0.0f;
    // From an undo press until its changes are made no other press counts.
    bool undoing = false;

    // ---- level settings chosen at start ----
    int LevelCost = 0;
    int _handCount = 0;
    int _maxSpecialcardCount = 0;
    bool _drawSpecificPool = false;
    bool _drawSpecificHand = false;
    float _actualBonusRate = 0.0f;
    bool _hasStone = false;
    bool hasTutorial = false;
    bool isGuideAsk = false;
    bool easyAddHandChange = false;
    bool Add5CardSamePrice = false;
    bool LightningSale = false;
    bool WildSale = false;
    bool addCardVideoSale = false;

    // ---- counters ----
    int _flipCount = 0;
    int _NoCanClickCardCount = 0;
    bool _hasAnyWiggle = false;
    bool _added3AddCards = false;
    int _add3AddTimes = 0;
    int _add5CardTimes = 0;
    bool haveNoCharge = false;
    bool ClearedStone = false;
    bool isShowPhotoscope = false;
    // Starts at the largest int so that the first real count is lower in any minimum comparison:
    // against INT_MAX a count of 12 becomes the minimum, while a start of 0 would never be beaten.
    int tableResidue = INT_MAX;
    int missTime = 0;
    int FlipTime = 0;
    int CollectCardTime = 0;
    bool StartedAddingCards = false;
    bool ClickedCardsAfterAddingCards = false;

    // ---- events ----
    engine::Event<int> OnPoolCardClick;
    engine::Event<int> OnHandCardFlip;
    engine::Event<> OnGameQuit;
    // Passes the item's type along, so one listener can serve several items and branch on the
    // value.
    engine::Event<ItemType> OnItemFinishEvent;

    LevelManager();
    ~LevelManager() override;

    // ---- accessors ----
    bool CanBeControlled() const { return _canBeControlled && forceControll; }
    int CommandListsCout() const { return static_cast<int>(_commandLists.size()); }
    bool LightingPause() const { return LightingPauseCount > 0; }
    CardHintManager* CardHintMangerRef();
    bool Added3AddCards() const { return _added3AddCards; }
    // Writes the flag alone. The number of times is a separate field set through SetAdd3Times, so
    // code that resets one has to reset the other itself.
    void SetAdded3AddCards(bool v) { _added3AddCards = v; }
    int Add3Times() const { return _add3AddTimes; }
    void SetAdd3Times(int v) { _add3AddTimes = v; }
    int Add5Times() const { return _add5CardTimes; }
    void SetAdd5Times(int v) { _add5CardTimes = v; }
    bool FreeUndo() const { return _freeUndo; }
    void SetFreeUndo(bool v) { _freeUndo = v; }
    bool CardHintOn() const { return _cardHintOn; }
    // Only stores the flag. Nothing is shown or hidden by this call, unlike a change that goes
    // through the hint methods further down.
    void SetCardHintOn(bool v) { _cardHintOn = v; }
    int TableResidue() const { return tableResidue; }
    void SetTableResidue(int value);
    int GetCurrentLevelIndex() const;
    bool FinishedThisLevelBefore();
    // The result is a plain pointer that gives no ownership. Code that keeps the card across
    // frames should hold a Ref, as the containers do.
    Card* getPoolCard(int id) const;
    // Counts the cards still to be turned; those already in the waste are not included.
    int GetStockCount() const { return static_cast<int>(_stock.size()); }
    // Changes one of the two locks only, so passing true permits taps only if forceControll is
    // true as well.
    void ToggleUserControl(bool b) { _canBeControlled = b; }
    // Writes the same field as SetFreeUndo, so the later of the two calls decides.
    void ToggleUndo(bool b) { _freeUndo = b; }
    // Only sets the flag. A routine already held in delayWinCor is neither started nor stopped by
    // it.
    void ToggleDelayWin(bool b) { _delayWin = b; }
    void PoolCardClicked(Card* card);
    void HandCardFlipped(int count);
    const LevelInfo* CurrentLevel() const;
    // The progress record of the level being played, or null when the record's index is out of range.
    LevelProgressionData* CurrentRecord();
    bool IsAtlantisLevel() const;
    bool IsMasterLevel() const;
    void Reset();
    void Restart();

    // ---- level start ----
    void StartLevel();
    void PrepareTutorialLevel(const LevelInfo* level);
    void SetSpecialCardRate(int tier, const LevelInfo* level);
    void PrepareLevelParticles(InGameParticle particle);
    void CalculateBonusRate();
    engine::Routine CheakRandomItem(bool shown);
    engine::Routine ShowTotemTutorial();
    void StartMasterTutorial();
    void EndTutorial();
    // The table's left edge, for placing the totem row.
    float TableLeftEdge() const;

    // ---- dealing ----
    void GeneratePools(std::function<void()> onComplete);
    // The callback and the kept cards are taken by value, because dealing goes on after the caller
    // has returned and its own variables may be gone by then.
    engine::Routine FlyPoolCard(bool hasBonusCard, int bonusCardId, int subSequenceLength, bool hasRandomCard,
                                std::function<void()> onComplete, std::map<int, engine::Ref<Card>> keptCards);
    void AddCardToPool(Card* card);
    engine::Routine FaceUpCardAndFilpStack();
    void GenerateCardsInStock(int count, std::function<void()> afterDealing, bool addFirst);
    // Has one choice more than GenerateCardsInStock: refillByVideo can be given only here. The
    // other three arguments are the same in both.
    engine::Routine GenerateCardsInStockCo(int count, std::function<void()> afterDealing, bool addFirst,
                                           bool refillByVideo);
    // The clearing order a player could take the table in (the simulation of the deal).
    std::vector<int> ClearingOrder() const;

    // ---- taps, covers and the waste ----
    void HandleClick(Card* card);
    void HandleClickInPool(Card* card, bool alwaysMatch);
    // Shares the whole path of a pool tap and differs only in passing true for alwaysMatch, so a
    // change in HandleClickInPool affects both.
    void HandleClickAlwaysMatch(Card* card) { HandleClickInPool(card, true); }
    // The three flags stand side by side and are all bool, so the compiler accepts them in any
    // order. Check the order at each call: undo, control, combo.
    void HandleClickInStock(Card* card, bool canUndo, bool overLoadControl, bool breakCombo);
    void HandleClickInStack(Card* card);
    // Const, so the waste stays as it is. An empty vector has no back, and calling back() on it is
    // undefined, so emptiness has to be tested before the card is read.
    Card* PeekStack() const;
    void PushStack(Card* card);
    Card* PopStack(bool generate);
    void GenerateStack();
    // The next card is at the back of _stock. With a, b, c in the deque, c goes first, then b; a
    // card put in at the front, before a, is reached last.
    Card* RemoveFromStock();
    void AddBackToStock(Card* card);
    // Affects flipping only. CanBeControlled does not look at this flag, so other taps stay
    // possible while flipping is off.
    void ToggleAbleToFlip(bool b) { _ableToFlip = b; }
    void ToggleFlipWhenOption(bool toggle);
    void CheckFlip();
    int GetClickableCardCount() const;
    void AddNewCardIndex(int id);
    void RemoveNewCardIndex(int id);
    void UpdateInteractableList();
    void UpdateInteractableCards(Card* card, bool addCard);
    bool Cheack(int id) const;
    void ClearCommands();
    bool FindAllCardsCouldBeClicked(Card* card, const std::function<void(Card*)>& someAction);
    // Chosen over the form above by the number of callbacks. This one handles both outcomes and
    // returns nothing, while the shorter one reports a bool.
    void FindAllCardsCouldBeClicked(Card* card, const std::function<void(Card*)>& onMatch,
                                    const std::function<void(Card*)>& onNoMatch);
    void FindAllCardsInPool(const std::function<bool(Card*)>& selection,
                            const std::function<void(Card*)>& action, const std::function<void()>& endAction);
    // Takes a Ref and owned functions where the plain forms borrow theirs. The search can wait
    // between cards, so it must not depend on the caller's variables still existing.
    engine::Routine FindAllCardsCouldBeClickedCo(engine::Ref<Card> card, std::function<bool(Card*)> selection,
                                                 float wait, std::function<void()> endAction);
    Card* GetAnInteractableCards();
    // Ranks run from 0 to 12 and close into a ring: Previous(0) is 12 and Previous(5) is 4. Only 0
    // is treated specially, so a rank outside the range is not brought back into it: Previous(-1)
    // gives -2.
    static int Previous(int rank) { return rank == 0 ? 12 : rank - 1; }
    // The counterpart of Previous: Next(12) is 0 and Next(11) is 12, so ranks 12 and 0 are
    // neighbours in both directions. Without an argument the name means the end panel's Next
    // instead, which returns nothing.
    static int Next(int rank) { return rank == 12 ? 0 : rank + 1; }
    // Static, so the result cannot draw on the table unless it is passed in. The list is a copy,
    // and changes made to it while counting do not reach the caller.
    static int GetComboCount(int now, std::vector<int> list, int count);
    void GenerateDustParticles(engine::Transform* node);

    // ---- win, loss, scoring ----
    void CheckWinningCondition();
    void CheckWinningCondition2();
    engine::Routine DelayWin();
    void SetNewScore();
    engine::Routine CountHand(std::function<void()> EndAction);
    void EndGame();
    void BlockIfFinish();
    void UpdateMinTableResidue();

    // ---- end animations ----
    engine::Routine PlayEndAnimation(bool win, std::function<void()> callback);
    // The losing animation is split by where the cards lie: one routine each for the pool, the
    // stock and the waste, which lets their timing be arranged separately.
    engine::Routine PlayLoseAnimationInPoolCo();
    engine::Routine PlayLoseAnimationInStockCo();
    engine::Routine LoseAnimationInStackCo();

    // ---- undo ----
    void PushCommandList(std::shared_ptr<DUtility::CommandList> commandList, bool fromStock);
    // Returns shared ownership, so the list outlives its removal from _commandLists and can still
    // be worked through while the undo is running.
    std::shared_ptr<DUtility::CommandList> PopCommandList();
    bool CanUndo() const;
    void Undo();

    // ---- refills, the stock and the card swap ----
    void AddFiveCards();
    void AddThreeCards();
    void Add3CardsToStock();
    void Add3CardDismiss();
    void EndGameClick();
    void AddCardVdieoWatch();
    void AddCardVdieoClose();
    void AddCardsToStock(int count, std::function<void()> afterDealing, bool Ad3Card);
    int GetCardCountOfNeedClean() const;
    void AddCardToStock(Card* cardToAdd, bool updateAddingPosition, bool addFirst);
    void AddCardInsertStock(Card* card);
    void ShuffleStock(bool forward);
    void SendCurrentHandCard(int fromWhere);
    void ChangeACardToSuit();
    // Accepts only a NormalCard. A plain Card pointer does not convert by itself, so the caller
    // has to establish the type first.
    void ChangeCard(NormalCard* card);
    bool ExchangeHandCard();

    // ---- boosters, special cards, hints (their full forms come with the rest of the table) ----
    void HandleItemUse(ItemType type);
    void UseSpecialCard(CardType type, std::function<void()> beforeEffect);
    void UseSpecialCardHelper(CardType type, std::function<void()> beforeEffect);
    void PopAllRedCards();
    void PopAllBlackCards();
    engine::Routine PlaySunEffectCo();
    void UnlockAllWaterLocked(int i);
    void UnlockAllSand();
    void Photoscope();
    void CheckItemHint();
    void ShowPhotoscope();
    void ToggleCardHint(bool on, bool permannent);
    void ShowCardHint();
    void HandleTotem(int index);
    void CardCase();
    // Sets the permission alone; CardCasing and a card held in CardCaseTemp are left as they are.
    void ToggleCardCaseCanUse(bool toggle) { CardCaseCanUse = toggle; }
    void LiftCardCaseCurrentCard(bool toggle);
    bool HasReedCard() const;
    void CastAxeHit();
    void CastChainLightningSkill(bool fromStock);
    void AddWildCard();
    engine::Routine ShowGuideAsk(std::function<void()> callback);
    void GuideAskYes();
    void GuideAskNo();
    void CheckGameUpdate(std::function<void()> end);

    // ---- end panel ----
    void Next();
    void Replay();
    void Quit();
    void OnVideoSuccess();
    void OnBack();
    engine::Routine AdMoneyCo();
    engine::Routine TheFirstClassFiveStarsSolidGoldTemp();

    // An interstitial rule of the end panel: whether it holds, its placement and its counter.
    struct Gate {
        // False by default, so a Gate that nobody filled in never applies.
        bool holds = false;
        std::string placement;
        // Borrowed and never to be deleted. It is null by default, so test it before counting, and
        // what it points to must outlive the Gate.
        int* counter = nullptr;
    };
    // Const, so asking for a gate does not alter this object's own fields. The counter is handed
    // back as a pointer, which lets the caller count later.
    Gate GateFor(bool atlantis, bool master, bool won) const;
    // The end panel's total: completion, speed and streak coins.
    float LevelTotal() const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetUp();
    void OpeningSequence();
    void CloseSideElements();
    // Receives the undo as a function, so the table need not change within this call. The undoing
    // flag covers that gap against further presses.
    void PayUndo(std::function<void()> undoNewest);
    void UndoNewest();
    engine::Routine UndoNewestCo();
    void DealStockCard(Card* card, bool addFirst);
    void GiveFiveCards();
    void RisingPriceWarningStep();
    engine::Routine CheckWinningLater();
    // Holds a Ref where AddCardInsertStock takes a plain pointer, because the routine goes on
    // after that call and needs its own hold on the card.
    engine::Routine AddCardInsertStockCo(engine::Ref<Card> card);
    void PopAllOfColour(bool red);
    void StartPhotoscope();
    void FlyToCase(Card* card, bool showHints);
    // The destination comes as a function so that leaving can be put off until the gate has been
    // dealt with. The Gate is only borrowed, so copy it if it is needed after the call.
    void GatedGo(const Gate& gate, std::function<void()> destination);
    void HandOver(PlayerEndGameSelection selection);
    void GoToMap(PlayerEndGameSelection selection);
    // Static, so the returned function is built without access to this manager. The two below are
    // ordinary methods; if their functions use the manager, it must still exist when they run.
    static std::function<void()> ToMap(PlayerEndGameSelection selection);
    std::function<void()> ToLevelSelect();
    std::function<void()> ToAtlantisLevel(bool next);
    bool PanelOffersDouble() const;
    void StopCelebration();
    void HidePanel();
    static bool DailyTasksTakePart();
    void OfferDouble();

    // LevelTotal is const and cannot store its result here, so this field changes only where a
    // non-const method assigns it.
    float _levelTotal = 0.0f;

    bool _cardHintOn = false;
    int _warningStep = 0;
    std::uint64_t _warningTap = 0;
    bool _lastChanceRewarded = false;
};
