/*
 * Prepares a card table for play and runs its opening. Awake caches the singletons and empties the
 * card lists; SetUp then settles sales offers, first-try rules, cost and counters from the level
 * and the player's record, and StartLevel wires the booster buttons and deals. Dealing runs
 * through nested callbacks, from the pool to the stock to the opening sequence, which shows
 * one-time tutorials and leaves the free item and the release of control to coroutines. The parsed
 * layout is stored during SetUp and read again in the opening, so SetUp has to come first.
 */
#include "mScript/Level/LevelManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "Scripts/AdManagerWrapper.h"
#include "Task/DailyTaskManager.h"
#include "Task/DailyTaskWindowInLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Rng.h"
#include "mScript/Atlantis/AtlantisComboBar.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/Deck.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/EndgameHandCounter.h"
#include "mScript/GamePlay/GamePlayUI/GirlJump.h"
#include "mScript/GamePlay/GamePlayUI/ItemButtonController.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/MasterTips.h"
#include "mScript/GamePlay/GamePlayUI/MoneyItemButton.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/GamePlay/GamePlayUI/UITimeFreeProp.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/Level/BounceCardManager.h"
#include "mScript/Level/ChainLightningSkill.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/LevelLoader.h"
#include "mScript/Level/PositionTranslator.h"
#include "mScript/Level/SFX/Lensbrightness.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Level/Test/TestLevelLoader.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/Tutorial/CardHintManager.h"
#include "mScript/Tutorial/DTutorialManager.h"

using DUtility::Events::DailyTaskEvent;

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

// ---- creation and the level's end of life ----

void LevelManager::Awake() {
    // SetUp reaches the level and the player's record through these caches. If they are still
    // empty when it runs, it logs an error and leaves the table closed.
    _persistentDataCache = engine::Ref<PersistentData>(PersistentData::Instance());
    _sceneTransitorCache = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
    _resouremanagerRef = engine::Ref<DUtility::DResourceManager>(DUtility::DResourceManager::Instance);
    _inventoryManager = engine::Ref<InventoryManager>(InventoryManager::Instance);
    _actualBonusRate = 0.0f;
    _pool.clear();
    _stack.clear();
    _stock.clear();
    _cardsCoverDict.clear();
    _interactableCards.clear();
    _commandLists.clear();
    if (StackTransform) CurrentStackPosition = StackTransform->position();
    if (QueueTransform) CurrentQueuePosition = QueueTransform->position();
    if (PlayerStatusData::Instance) PlayerStatusData::Instance->IsInGame = true;
    if (SalesPackageManager::Instance) SalesPackageManager::Instance->needShowSale = true;
}

void LevelManager::Start() {
    SetUp();
}

void LevelManager::Update() {
    // The countdown is not clamped, so it runs on below zero once the time is up.
    DisableTime -= engine::Time::deltaTime();
}

void LevelManager::OnDestroy() {
    // SetUp hides the shop button on Atlantis levels, so leaving the table has to bring it back.
    if (IsAtlantisLevel())
        if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->ShowShopBtn(true);
    // Pairs with the Add in SetUp. Without it the transitor would keep a handler bound to a
    // destroyed table.
    if (SceneTransitor* transitor = _sceneTransitorCache.get())
        transitor->OnQuit.Remove(this, &LevelManager::EndGame);
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance)
        ads->SetVideoAdCallBack(false, nullptr, nullptr, AdAction(this, &LevelManager::Add3CardDismiss),
                                AdAction(this, &LevelManager::Add3CardsToStock));
}

// ---- accessors ----

const LevelInfo* LevelManager::CurrentLevel() const {
    // Null stands both for a lost transitor and for one without a level, so callers need a single
    // test.
    SceneTransitor* transitor = _sceneTransitorCache.get();
    return transitor ? transitor->CurrentLevelInfo : nullptr;
}

bool LevelManager::IsAtlantisLevel() const {
    SceneTransitor* transitor = _sceneTransitorCache.get();
    return transitor != nullptr && transitor->isAtlantisLevel;
}

bool LevelManager::IsMasterLevel() const {
    return PlayerStatusData::Instance != nullptr && PlayerStatusData::Instance->isMasterLevel;
}

// The hint manager is made on first request and then cached. A failed attempt leaves the cache
// empty, so the next call tries again. The stack transform is handed over on each successful call,
// not just on the first.
CardHintManager* LevelManager::CardHintMangerRef() {
    if (!_cardHintMangerRef && _resouremanagerRef) {
        if (engine::GameObject* made = _resouremanagerRef->GetCardHintManager())
            _cardHintMangerRef = engine::Ref<CardHintManager>(made->GetComponent<CardHintManager>());
    }
    CardHintManager* hints = _cardHintMangerRef.get();
    if (hints != nullptr) hints->InitYellowCardParent(StackTransform.get());
    return hints;
}

void LevelManager::SetTableResidue(int value) {
    // The value can go down but not up: after 3, setting 5 changes nothing.
    if (value < tableResidue) tableResidue = value;
}

int LevelManager::GetCurrentLevelIndex() const {
    const LevelInfo* level = CurrentLevel();
    return level ? level->levelIndex : 0;
}

// Master levels keep their records in a list of their own, indexed by
// MasterArea.CurrentLevelIndex, and an index outside it gives null. Other levels use the lookup of
// the progress object. The result points at the stored record, so changes through it are changes
// to the player's progress, and it must not be kept while the master list may grow.
LevelProgressionData* LevelManager::CurrentRecord() {
    PersistentData* progress = _persistentDataCache.get();
    if (progress == nullptr) return nullptr;
    if (IsMasterLevel()) {
        AreaLocationInfo& master = progress->playerProgresionData.MasterArea;
        const int index = master.CurrentLevelIndex;
        if (index < 0 || index >= static_cast<int>(master.levelProgressionDatas.size())) return nullptr;
        return &master.levelProgressionDatas[static_cast<std::size_t>(index)];
    }
    return &progress->GetCurrentLevelProgression();
}

bool LevelManager::FinishedThisLevelBefore() {
    PersistentData* progress = _persistentDataCache.get();
    // Missing progress, or an index outside the master list, counts as not finished.
    if (progress == nullptr) return false;
    if (IsMasterLevel()) {
        const auto& records = progress->playerProgresionData.MasterArea.levelProgressionDatas;
        const int index = GetCurrentLevelIndex();
        if (index < 0 || index >= static_cast<int>(records.size())) return false;
        return records[static_cast<std::size_t>(index)].Star.LevelFinished;
    }
    return progress->GetCurrentLevelProgression().Star.LevelFinished;
}

Card* LevelManager::getPoolCard(int id) const {
    // Card ids are positions in the pool. Anything outside it, such as the -1 found in cover
    // lists, gives null, so callers have to test the result.
    if (id < 0 || id >= static_cast<int>(_pool.size())) return nullptr;
    return _pool[static_cast<std::size_t>(id)].get();
}

void LevelManager::PoolCardClicked(Card* card) {
    if (card != nullptr && OnPoolCardClick.HasListeners()) OnPoolCardClick.Invoke(card->Index);
}

void LevelManager::HandCardFlipped(int count) {
    if (OnHandCardFlip.HasListeners()) OnHandCardFlip.Invoke(count);
}

void LevelManager::Reset() {
    if (Deck) Deck->Shuffle();
    _cardsCoverDict.clear();
    _pool.clear();
    _stack.clear();
    _stock.clear();
    _interactableCards.clear();
    if (QueueTransform) CurrentQueuePosition = QueueTransform->position();
    if (StackTransform) CurrentStackPosition = StackTransform->position();
}

void LevelManager::Restart() {
    // Cost, sales flags, tutorial choice and parsed layout from SetUp stay in force. The attempt
    // count is not raised either, since that happens in SetUp and not in StartLevel.
    Reset();
    StartLevel();
}

// ---- set-up, once before the first frame ----

void LevelManager::SetUp() {
    // The order of the steps matters. The first-try rules need the record as it was before this
    // visit, the cost must be settled before the counters and booster prices use it, and the
    // layout must be parsed before the Atlantis bar counts its cards.
    PlayerStatusData* status = PlayerStatusData::Instance;
    LevelUIManager* ui = LvlUIManager.get();

    // Welfare offers: the first one started within the last eight hours applies, and only that one.
    if (status != nullptr) {
        // The same rule as the map's banner and ticker.
        const int offer = PlayerSettingsUI::RunningWelfareOffer(*status, engine::Clock::Now());
        auto mark = [](auto& ref, bool on) {
            if (auto* p = ref.get()) p->gameObject()->SetActive(on);
        };
        // Offers 0 to 3 each set a flag on the table together with the matching element on the
        // screen. LightningSale and WildSale are handed to the booster buttons in StartLevel, so
        // they have to be decided before that call.
        if (offer == 0) {
            Add5CardSamePrice = true;
            if (ui) mark(ui->AddCardInSamePrice, true);
        } else if (offer == 1) {
            if (ui && ui->LightningSale) ui->LightningSale->SetActive(true);
            LightningSale = true;
        } else if (offer == 2) {
            if (ui && ui->WildSale) ui->WildSale->SetActive(true);
            WildSale = true;
        } else if (offer == 3) {
            if (ui && ui->addCardVideo3) ui->addCardVideo3->SetActive(false);
            if (ui && ui->addCardVideo5) ui->addCardVideo5->SetActive(true);
            addCardVideoSale = true;
        } else if (ui) {
            // Outside offers 0 to 3 the same-price element is switched off explicitly instead of
            // relying on its state in the scene.
            mark(ui->AddCardInSamePrice, false);
        }
    }

    _add5CardTimes = 0;
    // Registered ahead of the checks below, so quitting still reaches EndGame when no table is
    // dealt.
    if (SceneTransitor* transitor = _sceneTransitorCache.get())
        transitor->OnQuit.Add(this, &LevelManager::EndGame);

    const LevelInfo* level = CurrentLevel();
    PersistentData* progress = _persistentDataCache.get();
    LevelProgressionData* recordOf = CurrentRecord();
    // Returning here means StartLevel is not reached. The code after this point uses level,
    // progress, status and record without testing them again.
    if (level == nullptr || progress == nullptr || status == nullptr || recordOf == nullptr) {
        // Nothing to deal: the table stays closed.
        engine::Log::Error("No current level: the table is not dealt");
        _canBeControlled = false;
        return;
    }
    if (ui) {
        ui->ShowLightning = level->ShowLightning;
        ui->ShowWild = level->ShowWild;
    }
    _maxSpecialcardCount = level->TotalSpecialCardCount;
    LevelProgressionData& record = *recordOf;

    const bool atlantis = IsAtlantisLevel();
    const bool master = IsMasterLevel();
    if (!master && !atlantis) {
        if (ui) ui->ShowTopRight = progress->IsPlayed10();
        const int index = level->levelIndex;
        // RepeatTillWin keeps the guidance until the first win, while RepeatTillFinish gives it on
        // the first attempt alone. After one lost attempt (1 try, 0 wins) the former is still
        // untried and the latter is not. With another repeat type the flag stays false.
        bool untried = false;
        if (level->RepeatType == RepeatType::RepeatTillWin) untried = record.WinningTimes == 0;
        if (level->RepeatType == RepeatType::RepeatTillFinish)
            untried = record.TryingTimes == 0 && record.WinningTimes == 0;
        bool guide = untried;
        // On these three levels an untried record is not enough: the player's ShowSkillGuide
        // setting has to be on as well.
        if (index == 18 || index == 29 || index == 45) guide = guide && status->ShowSkillGuide;
        // The test flag forces first-try behaviour whatever the record and the guide setting say.
        bool t = guide || TestLevelLoader::LevelFirstTry;
        // Once GetTwoWildCards is set, level 5 is played without its tutorial. The block below is
        // then passed over as a whole, so the two draw flags are not assigned at all.
        const bool skipFifth = level->RepeatType == RepeatType::RepeatTillWin && index == 5 &&
                               status->GetTwoWildCards && !TestLevelLoader::LevelFirstTry;
        if (skipFifth) t = false;
        if (!skipFifth) {
            _drawSpecificPool = level->DrawSpecificPool && t;
            _drawSpecificHand = level->DrawSpecificHand && t;
            if (t) PrepareTutorialLevel(level);
        }
        easyAddHandChange = index <= 60 && record.WinningTimes == 0;
    }
    // A one-time request: it is cleared as it is used. It comes after the first-try rules so that
    // it overrides them, and it applies to master and Atlantis levels too.
    if (status->ForceUseSpecicalPool) {
        status->ForceUseSpecicalPool = false;
        _drawSpecificPool = true;
    }
    // This has to follow the untried test above, which needs the count from before this visit.
    record.AddTryingTimes();
    SetSpecialCardRate(record.TryingTimes, level);
    _playerMoneyManagerRef = engine::Ref<PlayerMoneyManager>(PlayerMoneyManager::Instance());

    auto show = [](auto& ref, bool on) {
        if (auto* p = ref.get()) p->gameObject()->SetActive(on);
    };
    // The mode decides the counter shown and the source of the cost. Atlantis and campaign levels
    // take the cost from the level, while a master level costs 1000 as long as the last finished
    // level is at most 60, and 2000 after that. Atlantis also hides the timer, and OpeningSequence
    // does not start it there.
    if (atlantis) {
        show(MasterCounter, false);
        show(Counter, false);
        show(Timer, false);
        LevelCost = level->cost;
        if (_playerMoneyManagerRef) _playerMoneyManagerRef->ShowShopBtn(false);
        if (ui) ui->UpdatePeaelText(status->CurrentPear);
        show(AtlantisComboBar, true);
    } else if (master) {
        LevelCost = status->CurrentFinishedLevelIndex <= 60 ? 1000 : 2000;
        show(MasterCounter, true);
        // The model gets half the cost, so 500 or 1000, which is why LevelCost is set first.
        if (MasterCounter) MasterCounter->RandomModel(LevelCost / 2, GetCurrentLevelIndex());
        show(Counter, false);
        if (status->MasterTest == 2 && MasterCounter && MasterCounter->CHALLENGE)
            MasterCounter->CHALLENGE->SetActive(true);
    } else {
        show(MasterCounter, false);
        show(Counter, true);
        LevelCost = level->cost;
    }
    // Up to finished level 60 the strategy is 1. Beyond it the score decides: a NewUserScore of 60
    // gives 0, one of 61 gives 2.
    if (status->CurrentFinishedLevelIndex <= 60) {
        status->changeHandStrategy = 1.0f;
    } else {
        status->changeHandStrategy = status->NewUserScore <= 60 ? 0.0f : 2.0f;
    }
    if (DailyTaskManager* tasks = DailyTaskManager::Instance)
        if (tasks->QuanPinAD) tasks->QuanPinAD->Hide(true);

    if (ui) ui->SetLevelCost(static_cast<float>(LevelCost));
    // A missing or rejected layout leaves null here and set-up goes on, so code that reads
    // _levelData has to test it, as the Atlantis count below and TableLeftEdge do.
    _levelData = LevelLoader::GetLevel(level);
    if (Deck) Deck->Init(true, level);
    if (Counter) Counter->SetLevelCostAndMaxComboMoney(static_cast<float>(LevelCost));
    PrepareLevelParticles(level->InGameParticle);

    if (atlantis && AtlantisComboBar) {
        // The bar gets the number of cards in the layout, less one if there is a card of type "d"
        // in either case. The loop stops at the first such card, so 30 cards with one or with two
        // of them both give 29. Without a layout the number is 0.
        int n = _levelData ? static_cast<int>(_levelData->config.cards.size()) : 0;
        if (_levelData) {
            for (const CardLevelData& card : _levelData->config.cards) {
                std::string type = card.type;
                std::transform(type.begin(), type.end(), type.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                if (type == "d") {
                    --n;
                    break;
                }
            }
        }
        AtlantisComboBar->Init(
            this, n,
            progress->playerProgresionData.GetAtlantisLevelPass(GetCurrentLevelIndex()) != 0 ? 1 : 0);
    }
    StartLevel();
}

// The field names are one ahead of the argument: 0 picks SpecialChanceTier1 and 2 picks
// SpecialChanceTier3. From 3 upwards SpecialChanceTier4 applies. Without a level the chance keeps
// its former value.
void LevelManager::SetSpecialCardRate(int tier, const LevelInfo* level) {
    if (level == nullptr) return;
    switch (tier) {
        case 0:
            ChanceOfGettingSpecialCard = level->SpecialChanceTier1;
            break;
        case 1:
            ChanceOfGettingSpecialCard = level->SpecialChanceTier2;
            break;
        case 2:
            ChanceOfGettingSpecialCard = level->SpecialChanceTier3;
            break;
        default:
            ChanceOfGettingSpecialCard = level->SpecialChanceTier4;
            break;
    }
}

void LevelManager::PrepareLevelParticles(InGameParticle particle) {
    // Snow is the one value that switches the system on; the others switch it off.
    if (SnowSystem) SnowSystem->SetActive(particle == InGameParticle::Snow);
}

void LevelManager::CalculateBonusRate() {
    // Without player data the money counts as 0, which falls into the higher bonus for a positive
    // cost.
    const float money = PlayerStatusData::Instance ? PlayerStatusData::Instance->CurrentMoney : 0.0f;
    // The sum builds on the rate already held, which Awake set to 0. With a base of 1 and a cost
    // of 1000, money of 1500 is below 2000 and gives 1.5, while money of 2500 gives 1.1.
    _actualBonusRate =
        FlatBonuseBase + _actualBonusRate + (money < 2.0f * static_cast<float>(LevelCost) ? 0.5f : 0.1f);
}

// Does nothing for a level without the tutorial flag. Otherwise it attaches a tutorial manager to
// this table's own object and lets the tutorial's settings take over the screen. hasTutorial then
// makes OpeningSequence start the script in place of the free-item coroutine.
void LevelManager::PrepareTutorialLevel(const LevelInfo* level) {
    if (level == nullptr || !level->TutorialLevel) return;
    hasTutorial = true;
    auto* tutorial = gameObject()->AddComponent<DTutorialManager>();
    _tutorialManager = engine::Ref<DTutorialManager>(tutorial);
    tutorialShootingCards.clear();
    LevelUIManager* ui = LvlUIManager.get();
    if (ui && ui->SkipButton) {
        // The handler holds a Ref and tests it, so a click after the manager is gone does nothing.
        engine::Ref<DTutorialManager> manager = _tutorialManager;
        // The skip button is shared with the totem and master tutorials, so earlier handlers are
        // removed before the new one goes in.
        ui->SkipButton->onClick.RemoveAll();
        ui->SkipButton->onClick.Add(tutorial, [manager] {
            if (manager) manager->QuitTuorial();
        });
    }
    // The name is set before Init runs, and the display flags are read after it.
    tutorial->TutorialData.name = level->TutorialData;
    tutorial->Init(this);
    // These flags replace the ones SetUp took from the level, so a tutorial can hide a booster
    // that the level itself would show.
    if (ui) {
        const TutorialData& data = tutorial->TutorialData;
        ui->ShowUndo = data.ShowUndoButton;
        ui->ShowTopRight = data.ShowTopRightItem;
        ui->ShowLightning = data.ShowLightning;
        ui->ShowWild = data.ShowWild;
        // The item buttons' callback stays off during the tutorial, and EndTutorial turns it on
        // again.
        if (ui->ItemButtonController) ui->ItemButtonController->ToggleButtonCallback(false);
    }
    if (!IsMasterLevel()) {
        const int index = level->levelIndex;
        if (index == 18 || index == 29 || index == 45) isGuideAsk = true;
    }
}

// ---- the start ----

void LevelManager::StartLevel() {
    const LevelInfo* level = CurrentLevel();
    if (level == nullptr) return;
    // Atlantis games do not count towards these two daily tasks.
    if (!IsAtlantisLevel()) {
        DailyTaskEvent::Trigger(DailyTaskEventType::PlayGame, 1, 0);
        DailyTaskEvent::Trigger(DailyTaskEventType::PlayGameInCurrentIsland, 1, 0);
    }
    Deck::isGoldBack = false;
    GameWon = false;
    GameLost = false;
    LevelUIManager* ui = LvlUIManager.get();
    if (ui) {
        // Master levels price the boosters by MaxLevelCost from the progress data instead of the
        // table's own LevelCost, which remains the fallback when that data is gone.
        const int base =
            IsMasterLevel() && _persistentDataCache ? _persistentDataCache->MaxLevelCost() : LevelCost;
        MoneyItemButton* lightning = ui->ChainLightningButton.get();
        MoneyItemButton* wild = ui->WildCardButton.get();
        if (lightning) {
            // The link runs both ways: a click reaches HandleItemUse, and OnItemFinishEvent
            // reports the end of the use back to the button. The wild card button is wired the
            // same way.
            lightning->SetItem(ItemType::ChainLightning, base, LightningSale);
            lightning->OnItemClick.Add(this, &LevelManager::HandleItemUse);
            OnItemFinishEvent.Add(lightning, &MoneyItemButton::OnItemFinish);
        }
        if (wild) {
            wild->SetItem(ItemType::WildCard, base, WildSale);
            wild->OnItemClick.Add(this, &LevelManager::HandleItemUse);
            OnItemFinishEvent.Add(wild, &MoneyItemButton::OnItemFinish);
            // The validator is stored in the button and may be called after this table is gone, so
            // it goes through a Ref instead of capturing this.
            engine::Ref<LevelManager> self(this);
            wild->SetUpValidation([self] {
                LevelManager* table = self.get();
                // A wild card is refused while a card is moving and when the top of the stack is
                // already wild. An empty stack, or a top card without data, allows it.
                if (table == nullptr || table->hasCardMoving) return false;
                Card* top = table->PeekStack();
                return top == nullptr || top->GetCardData() == nullptr ||
                       top->GetCardData()->GetCardType() != CardType::WILD;
            });
        }
    }
    if (StatReporter* reporter = StatReporter::Instance)
        reporter->currentFinishStat.levelIndex = level->levelIndex;
    // This relies on the stored booster list and not on the layout: sand cards added without
    // running UpdateItemNeeded leave it false.
    _hasStone = std::find(level->ItemNeeded.begin(), level->ItemNeeded.end(), ItemType::Hammer) !=
                level->ItemNeeded.end();
    _handCount = level->handCardCount;
    CalculateBonusRate();
    // Player control is off while the cards are dealt, and CheakRandomItem later waits for this
    // flag to turn true.
    _canBeControlled = false;
    // The timer is loaded and reset here but started in OpeningSequence, so the deal does not use
    // up playing time.
    if (InGameTimer* timer = Timer.get()) {
        timer->StartTime = level->time;
        timer->ResetTimer();
    }
    // Each stage starts in the callback of the one before, because it needs that result: the
    // interactable list is built from the finished pool, and the opening waits until _handCount
    // cards are in the stock. Code placed after this call could run before the cards are there.
    GeneratePools([this] {
        UpdateInteractableList();
        if (Deck) Deck->FadeIn(StartAnimationTime, [] {});
        GenerateCardsInStock(
            _handCount, [this] { OpeningSequence(); }, false);
    });
}

// Gives the smallest x that a card's outline reaches once it lies in place, in table units. With
// no layout, or with an empty one, the result is the largest float.
float LevelManager::TableLeftEdge() const {
    // Where the cards come to lie, read from the layout: with a short stock the opening comes while
    // the table cards are still flying in.
    float left = std::numeric_limits<float>::max();
    if (!_levelData) return left;
    for (const CardLevelData& card : _levelData->config.cards) {
        float deg = card.rotation;
        // Fold the turn into [-90, 90] by half turns.
        while (deg > 90.0f)
            deg -= 180.0f;
        while (deg < -90.0f)
            deg += 180.0f;
        const float theta = std::fabs(deg) * engine::Mathf::Deg2Rad;
        // Without a translator the layout's own x is used unconverted.
        const float x = Translator ? Translator->LayoutToTable(card.x, card.y).x : card.x;
        // At 0 degrees the two added terms cancel to within rounding, so an upright card's edge is
        // its own x. At 90 degrees the edge lies about 0.328 further left.
        left = std::min(left, x + 0.633845f - 1.1519574f * std::fabs(std::cos(theta + 2.15344f)));
    }
    return left;
}

void LevelManager::OpeningSequence() {
    // Runs when the stock has been dealt. It chooses the side element, starts the clock, shows the
    // tutorials that are due, and then starts either the scripted tutorial or the free-item
    // coroutine.
    PlayerStatusData* status = PlayerStatusData::Instance;
    LevelUIManager* ui = LvlUIManager.get();
    const int index = GetCurrentLevelIndex();
    const bool master = IsMasterLevel();
    if (!master && !IsAtlantisLevel() && ui) {
        const LevelInfo* level = CurrentLevel();
        // Levels 61 to 200 get the card case and lower ones get neither element. Above 200 the
        // level's IsCardCase flag decides first, then the room left of the cards.
        bool cardCase = index >= 61 && index <= 200;
        bool totem = false;
        float offset = 0.0f, scale = 1.0f;
        if (index > 200) {
            if (level != nullptr && level->IsCardCase) {
                cardCase = true;
            } else {
                // The further left the cards reach, the smaller the totem, and below -6.786 the
                // card case replaces it. At L = -6.6 the scale is 1 and the offset -882. At L =
                // -6.3, c is 0.51, so the scale is about 1.13 and the offset about -867. At
                // -6.128407 c reaches 1, where the middle formula meets the last branch.
                const float L = TableLeftEdge();
                if (L < -6.786f) {
                    cardCase = true;
                } else if (L < -6.4786f) {
                    totem = true;
                    offset = -882.0f;
                    scale = 1.0f;
                } else if (L < -6.128407f) {
                    totem = true;
                    const float c = engine::Mathf::Clamp01((L + 6.4786f) / 0.35019302f);
                    scale = 1.0f + 0.25f * c;
                    offset = (L - (0.17523956f * c + 1.633083f)) * 108.07f;
                } else {
                    totem = true;
                    scale = 1.25f;
                    offset = (L - 1.8083225f) * 108.07f;
                }
            }
        }
        if (cardCase) {
            ui->ShowCardCaseElement();
        } else if (totem) {
            // The same suits on every play of the level.
            engine::Rng rng(static_cast<std::uint32_t>(index));
            const int suit0 = rng.Range(0, 4);
            const int suit1 = rng.Range(0, 4);
            if (totemButton) totemButton->SetStyle(offset, scale, suit0, suit1);
            ui->ShowTotemElement();
        }
    }
    if (IsAtlantisLevel()) {
        // "enter-Atlantis-Level" is a report call without effect.
    } else if (Timer) {
        Timer->StartTimer();
    }
    if (ui && ui->ItemButtonController)
        ui->ItemButtonController->SetCallback([this](ItemType t) { HandleItemUse(t); });

    // Tells CheakRandomItem that a tutorial already occupies this opening, so that the free-item
    // window is not put on top of it.
    bool shown = false;
    if (master && status != nullptr && ui) {
        if (status->MasterTest == 2 && !status->hasNewMasterTutorial) {
            // The clock stands still while the tips are open and resumes in their closing
            // callback. That callback holds its own Ref, so it does nothing if the timer is gone
            // by then.
            if (Timer) Timer->_counting = false;
            engine::Ref<InGameTimer> timer = Timer;
            if (ui->MasterTips)
                ui->MasterTips->ShowStart([timer] {
                    if (timer) timer->_counting = true;
                });
            // Marked as seen when it is shown, not when it is closed, so leaving early does not
            // bring it back.
            status->hasNewMasterTutorial = true;
            shown = true;
        } else if (status->MasterTest != 2 && !status->hasMasterTutorial) {
            StartMasterTutorial();
            status->hasMasterTutorial = true;
            shown = true;
        }
    }
    if (!master && status != nullptr && ui) {
        if (ui->CardCaseElement && ui->CardCaseElement->IsVisible() && !status->hasCardCaseTutorial) {
            status->hasCardCaseTutorial = true;
            // On level 61 with a scripted tutorial the text is left out, yet the flag above is
            // already set, so a later level does not show it either. The totem text on level 201
            // follows the same rule.
            if (!(hasTutorial && index == 61)) {
                ui->ShowTutorialText(
                    engine::Localization::Get(
                        "Card Case Arrives! Store a useless hand card and get it back whenever you need."),
                    {0.0f, 200.0f, 0.0f});
                ui->ToggleBlockUserAction(false);
                ui->ToggleCardCaseHighlight(true, true);
            }
            shown = true;
        }
        if (ui->TotemElement && ui->TotemElement->IsVisible() && !status->hasTotemTutorial) {
            status->hasTotemTutorial = true;
            if (!(hasTutorial && index == 201)) StartRoutine(ShowTotemTutorial());
            shown = true;
        }
    }
    if (hasTutorial && _tutorialManager) {
        // The script starts 0.01 seconds after the time of one card flip, so that a flip begun now
        // is over by then.
        _tutorialManager->StartTutorial(FlipCardTime + 0.01f);
    } else {
        // Without a script this coroutine is what sets forceControll in the end; with one,
        // EndTutorial takes over that part.
        StartRoutine(CheakRandomItem(shown));
    }
    if (ui) StartRoutine(ui->PrepareUI([this] { CheckItemHint(); }));
    CheckFlip();
}

// Goes through up to three waits: for the free-item window to close, for the table to accept
// control, and for two seconds after an item was given out. forceControll is false at the start
// and becomes true at the very end, so a new early return would leave it off.
engine::Routine LevelManager::CheakRandomItem(bool shown) {
    forceControll = false;
    PlayerStatusData* status = PlayerStatusData::Instance;
    LevelUIManager* ui = LvlUIManager.get();
    if (!shown) {
        // The window needs a campaign or Atlantis level, a last finished level beyond 40 and at
        // least one token. The test flag skips these conditions, but not the check for an earlier
        // tutorial.
        const bool offered = TestLevelLoader::LevelFreeitem ||
                             (!IsMasterLevel() && status != nullptr &&
                              status->CurrentFinishedLevelIndex > 40 && status->Recorder.freePropToken > 0);
        if (offered && ui && ui->timeFreeProp) {
            // The clock is paused while the window is open, so choosing costs no playing time.
            if (Timer) Timer->PauseTimer();
            ui->timeFreeProp->Show();
            // The screen is looked up again at each poll, so the wait also ends if the screen
            // disappears.
            auto picking = [this] {
                LevelUIManager* u = LvlUIManager.get();
                return u != nullptr && u->timeFreeProp && u->timeFreeProp->IsVisible();
            };
            co_await engine::Wait::While(picking);
            if (Timer) Timer->ContinueTimer();
        }
    }
    auto controlled = [this] { return _canBeControlled; };
    co_await engine::Wait::Until(controlled);
    // Read after the waits, so a value set while the window was open counts.
    const ItemType r = _inventoryManager ? _inventoryManager->randomItem : ItemType::None;
    if (r != ItemType::None) {
        // Wild and lightning are cards, so they are drawn from the deck and put into the stock.
        // Other items are used on the spot through HandleItemUse.
        if (r == ItemType::WildCard || r == ItemType::ChainLightning) {
            SpecialCard* card = Deck ? Deck->DrawSpecialCardWithType(
                                           r == ItemType::WildCard ? CardType::WILD : CardType::LIGHTNING)
                                     : nullptr;
            if (card != nullptr) {
                card->SetSameBG();
                card->isAdWildCard = true;
                const engine::Vector3 deal =
                    StockDealingTransform ? StockDealingTransform->position() : engine::Vector3();
                card->transform()->SetPosition({deal.x, 1.0f, deal.z});
                card->SetFaceUp(true, true);
                card->CardPosition = CardPositionInLevel::STOCK;
                // Earlier click handlers are removed first, so a click on this card reaches
                // HandleClick once.
                card->CleanOnClickEvent();
                card->OnClickEvent.Add(this, &LevelManager::HandleClick);
                AddCardInsertStock(card);
            }
        } else {
            HandleItemUse(r);
            if (LevelUIManager* u = LvlUIManager.get())
                if (u->ItemButtonController) u->ItemButtonController->UseSpecificButton(r);
        }
        co_await engine::Wait::Seconds(2.0f);
    }
    // Looked up again because ui was fetched before the waits, and the screen may have been
    // destroyed since.
    LevelUIManager* u = LvlUIManager.get();
    if (u && u->ItemButtonController) {
        auto fired = u->ItemButtonController->StartRoutine(
            u->ItemButtonController->TriggerCallback([this] { forceControll = true; }));
        (void)fired;
    } else {
        forceControll = true;
    }
}

engine::Routine LevelManager::ShowTotemTutorial() {
    co_await engine::Wait::Seconds(0.8f);
    // Fetched after the delay, because the table may have lost its screen in the meantime.
    LevelUIManager* ui = LvlUIManager.get();
    if (ui == nullptr) co_return;
    ui->ShowTutorialText(engine::Localization::Get(
                             "scrifice cards to the totem and complete the level to unlock the treasure!"),
                         {100.0f, 0.0f, 0.0f});
    // Blocking, highlight, skip button and text are all reversed in the skip handler below. A
    // change added here needs its reverse there, or it stays on the screen after the tutorial.
    ui->ToggleBlockUserAction(false);
    ui->ToggleTotemHightlight(true);
    if (ui->SkipBtn) ui->SkipBtn->SetActive(true);
    if (ui->SkipButton) {
        engine::Ref<LevelUIManager> screen = LvlUIManager;
        ui->SkipButton->onClick.RemoveAll();
        ui->SkipButton->onClick.Add(ui, [screen] {
            LevelUIManager* s = screen.get();
            if (s == nullptr) return;
            s->ToggleBlockUserAction(true);
            s->ToggleTotemHightlight(false);
            if (s->SkipBtn) s->SkipBtn->SetActive(false);
            s->HideTutorialMessage();
        });
    }
}

// OpeningSequence calls this when MasterTest is not 2. It works like the totem tutorial, with the
// dark mask in place of a highlight, and its skip handler likewise has to undo each step made
// here.
void LevelManager::StartMasterTutorial() {
    LevelUIManager* ui = LvlUIManager.get();
    if (ui == nullptr) return;
    ui->ToggleBlockUserAction(false);
    ui->ShowTutorialText(
        engine::Localization::Get("Collect cards in the given order to complete the streak!"),
        {0.0f, 150.0f, 0.0f});
    if (ui->SkipBtn) ui->SkipBtn->SetActive(true);
    if (ui->DarkMaskedImage) ui->DarkMaskedImage->gameObject()->SetActive(true);
    if (ui->SkipButton) {
        engine::Ref<LevelUIManager> screen = LvlUIManager;
        // A handler left from another tutorial would otherwise run as well and change elements
        // that this one does not use.
        ui->SkipButton->onClick.RemoveAll();
        ui->SkipButton->onClick.Add(ui, [screen] {
            LevelUIManager* s = screen.get();
            if (s == nullptr) return;
            s->ToggleBlockUserAction(true);
            s->HideTutorialMessage();
            if (s->DarkMaskedImage) s->DarkMaskedImage->gameObject()->SetActive(false);
            if (s->SkipBtn) s->SkipBtn->SetActive(false);
        });
    }
}

// Turns back on the button callback that PrepareTutorialLevel switched off. forceControll drops to
// false and returns once the item buttons' callback has run; without those buttons it is set at
// once, as otherwise nothing here would set it again.
void LevelManager::EndTutorial() {
    LevelUIManager* ui = LvlUIManager.get();
    if (ui && ui->ItemButtonController) ui->ItemButtonController->ToggleButtonCallback(true);
    forceControll = false;
    if (ui && ui->ItemButtonController) {
        ui->ItemButtonController->StartRoutine(
            ui->ItemButtonController->TriggerCallback([this] { forceControll = true; }));
    } else {
        forceControll = true;
    }
}

// Binds members to the names used in templates: values with Field, references with Ref and
// callable actions with Method. The strings are looked up as text, so a renamed member has to keep
// its string, odd spellings such as "CardCasePositon" included, or existing templates lose the
// link.
VI_TEMPLATE_COMPONENT(
    LevelManager, f.Field("BounceOffTime", &LevelManager::BounceOffTime);
    f.Field("CardDealingInterval", &LevelManager::CardDealingInterval);
    f.Field("CardDealingSpeed", &LevelManager::CardDealingSpeed);
    f.Field("TotalHandCountTime", &LevelManager::TotalHandCountTime);
    f.Field("LoseAnimationTime", &LevelManager::LoseAnimationTime);
    f.Field("FlipCardTime", &LevelManager::FlipCardTime); f.Field("PopCardTime", &LevelManager::PopCardTime);
    f.Field("SpecialCardPopWaitTime", &LevelManager::SpecialCardPopWaitTime);
    f.Field("FlipPopCommandPopTime", &LevelManager::FlipPopCommandPopTime);
    f.Field("FlipPopCommandJumpHeight", &LevelManager::FlipPopCommandJumpHeight);
    f.Field("QueueCardDistance", &LevelManager::QueueCardDistance);
    f.Field("ShootingTime", &LevelManager::ShootingTime);
    f.Field("StackPadding", &LevelManager::StackPadding);
    f.Field("StackZSnapPosition", &LevelManager::StackZSnapPosition);
    f.Field("StartAnimationTime", &LevelManager::StartAnimationTime);
    f.Field("ChanceOfGettingSpecialCard", &LevelManager::ChanceOfGettingSpecialCard);
    f.Field("FlatBonuseBase", &LevelManager::FlatBonuseBase); f.Ref("Counter", &LevelManager::Counter);
    f.Ref("MasterCounter", &LevelManager::MasterCounter);
    f.Ref("AtlantisComboBar", &LevelManager::AtlantisComboBar); f.Ref("Timer", &LevelManager::Timer);
    f.Ref("Deck", &LevelManager::Deck); f.Ref("LvlUIManager", &LevelManager::LvlUIManager);
    f.Ref("EndGamePanel", &LevelManager::EndGamePanel);
    f.Ref("dailyTaskWindow", &LevelManager::dailyTaskWindow);
    f.Field("EndGameHandCount", &LevelManager::EndGameHandCount);
    f.Ref("totemButton", &LevelManager::totemButton); f.Ref("girlJump", &LevelManager::girlJump);
    f.Ref("brightnessAdjust", &LevelManager::brightnessAdjust); f.Ref("bcM", &LevelManager::bcM);
    f.Ref("ChainLightningSkill", &LevelManager::ChainLightningSkill);
    f.Ref("Translator", &LevelManager::Translator); f.Ref("QueueTransform", &LevelManager::QueueTransform);
    f.Ref("StackTransform", &LevelManager::StackTransform);
    f.Ref("StockDealingTransform", &LevelManager::StockDealingTransform);
    f.Ref("CardCasePositon", &LevelManager::CardCasePositon);
    f.Field("DustParticles", &LevelManager::DustParticles);
    f.Field("WaterParticles", &LevelManager::WaterParticles); f.Ref("SnowSystem", &LevelManager::SnowSystem);
    f.Ref("ConfettiShowerRainbow", &LevelManager::ConfettiShowerRainbow);
    f.Field("pearlM", &LevelManager::pearlM); f.Ref("pearlT", &LevelManager::pearlT);
    f.Ref("photoscopeRenderer", &LevelManager::photoscopeRenderer); f.Method("Undo", &LevelManager::Undo);
    f.Method("AddFiveCards", &LevelManager::AddFiveCards);
    f.Method("AddThreeCards", &LevelManager::AddThreeCards);
    f.Method("EndGameClick", &LevelManager::EndGameClick);
    f.Method("AddCardVdieoWatch", &LevelManager::AddCardVdieoWatch);
    f.Method("AddCardVdieoClose", &LevelManager::AddCardVdieoClose); f.Method("Next", &LevelManager::Next);
    f.Method("Replay", &LevelManager::Replay); f.Method("Quit", &LevelManager::Quit););
