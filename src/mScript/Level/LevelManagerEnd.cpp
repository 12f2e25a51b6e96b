// The end of a level: the win check and record, the difficulty feedback, the stock count, the loss,
// and the cards' end animations.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/tween/Tween.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/Deck.h"
#include "mScript/GamePlay/Effects/ComboEffectManager.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/EndgameHandCounter.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/MasterTips.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/TempVariable.h"
#include "mScript/Tutorial/CardHintManager.h"
#include "mScript/Tutorial/DTutorialManager.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace {

// Gives the shortest text that reads back as the same float, so 0.6f becomes "0.6" where
// std::to_string would give "0.600000". std::to_chars writes no terminating null, which is why the
// string is built from the buffer start up to result.ptr.
std::string FloatText(float v) {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

// Looks the key up with find because operator[] would insert a missing key and cannot be used on a
// const map. A booster that was not used counts as 0.
int Uses(const std::map<std::string, int>& used, const char* key) {
    auto it = used.find(key);
    return it == used.end() ? 0 : it->second;
}

// From UserType 2 upwards the score gets the extra terms of SetNewScore and is the number that is
// logged. Below 2 the probability is logged instead, but wins and losses outside master levels
// move both numbers for either group.
bool ScoreDriven(const PlayerStatusData& status) {
    return status.UserType >= 2;
}

}  // namespace

// First half of the win check: it acts once no playable card is left, settles the timer and hands
// over to CheckWinningCondition2. isChecking is set here and not cleared here, so repeated calls
// during the same check fall out at the first line.
void LevelManager::CheckWinningCondition() {
    if (!_interactableCards.empty() || isChecking) return;
    isChecking = true;
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status != nullptr && status->hasFirstRateUs) ++status->WinTimes;
    InGameTimer* timer = Timer.get();
    // Three ways on: an Atlantis level goes straight to the second half, and so does a level
    // without a timer. With cards left in the stock the timer is stopped first and the second half
    // follows at once. With an empty stock the timer is given this level and no direct call is
    // made from here.
    if (IsAtlantisLevel()) {
        CheckWinningCondition2();
    } else if (!_stock.empty()) {
        if (timer) timer->StopTimer(false, nullptr);
        CheckWinningCondition2();
    } else if (timer != nullptr) {
        timer->StopTimer(true, this);
    } else {
        CheckWinningCondition2();
    }
    // The record starts once CurrentFinishedLevelIndex is above 10. Taking the minimum means a
    // slower finish changes nothing: with 50 stored, a used time of 62 leaves 50, while 41
    // replaces it.
    if (status != nullptr && timer != nullptr && status->CurrentFinishedLevelIndex > 10) {
        // Time added by the booster can make the used time negative: that is no finishing time.
        const int used = timer->GetUsedTime();
        if (used >= 0) status->MinFinishTime = std::min(status->MinFinishTime, used);
    }
}

// Sleeps until _delayWin is dropped, then calls CheckWinningCondition2 again. The flag is false by
// then, so that call gets past the delay branch that started this routine.
engine::Routine LevelManager::DelayWin() {
    auto released = [this] { return !_delayWin; };
    co_await engine::Wait::Until(released);
    CheckWinningCondition2();
}

// Shared by the Atlantis and the ordinary win. A master level does not call it and turns off just
// the undo button and the hints itself.
void LevelManager::CloseSideElements() {
    if (Card* cased = CardCaseTemp.get()) cased->gameObject()->SetActive(false);
    if (LevelUIManager* ui = LvlUIManager.get()) {
        if (ui->CardCaseElement) ui->CardCaseElement->Hide();
        if (ui->SkipBtn) ui->SkipBtn->SetActive(false);
        ui->ToggleUndoButton(false, true);
    }
    if (CardHintManager* hints = _cardHintMangerRef.get()) hints->_on = false;
}

// Second half of the win check: settles the counters and difficulty, then splits into Atlantis,
// master and ordinary levels, each of which returns or ends with its own record. GameWon is set in
// the branches, except for a master level with an unfinished sequence, which ends in GameLost
// after the stock count.
void LevelManager::CheckWinningCondition2() {
    // While the win is held back, delayWinCor makes sure a single waiting routine is started.
    // Further calls find it set and leave, so the win is not settled twice when the flag drops.
    if (_delayWin) {
        if (!delayWinCor) delayWinCor = StartRoutine(DelayWin());
        return;
    }
    // Everything below adds to counters or lowers the difficulty, so a second pass after a
    // recorded win must stop here.
    if (GameWon) return;
    PlayerStatusData* status = PlayerStatusData::Instance;
    PersistentData* progress = _persistentDataCache.get();
    if (status == nullptr || progress == nullptr) return;
    status->IsInGame = false;
    if (InventoryManager* inventory = _inventoryManager.get()) inventory->randomItem = ItemType::None;
    // EndGame advances the same three counters, so a level counts towards them whether it ends
    // here or there.
    ++status->ATaskDuringLevelNum;
    ++status->BTaskDuringLevelNum;
    ++status->CTaskDuringLevelNum;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("LevelFinish");

    const bool master = IsMasterLevel();
    // A win lowers both difficulty numbers, with 0 as the floor: a probability of 0.9 drops to 0.3
    // and 0.4 drops to 0, a score of 70 drops to 30. Master levels leave them alone.
    if (!master) {
        status->SubSequenceProbability = std::max(status->SubSequenceProbability - 0.6f, 0.0f);
        status->NewUserScore = std::max(status->NewUserScore - 40, 0);
        // The score is lowered first and the help used is added back afterwards. From 70, a win
        // with one WildCard and no other help gives 70 - 40 + 10 = 40.
        if (ScoreDriven(*status)) {
            engine::Log::Info("胜利策略分数降低40,现在为：" + std::to_string(status->NewUserScore));
            SetNewScore();
        } else {
            engine::Log::Info("胜利降低概率0.6 结果为：" + FloatText(status->SubSequenceProbability));
        }
        // EndGame raises LianBai after a loss with an empty stock, and its penalty grows with it.
        // Setting it to 0 here makes the next such loss start from the base amount.
        if (StatReporter* reporter = StatReporter::Instance) reporter->LianBai = 0;
    }
    InGameTimer* timer = Timer.get();
    // A level without a timer does not count as on time and reports a real time of 0.
    const bool onTime = timer != nullptr && !timer->_timerEnded;
    const int realTime = timer ? timer->RealTime : 0;

    if (IsAtlantisLevel()) {
        CloseSideElements();
        GameWon = true;
        // Atlantis levels store a pass value, 2 with the gold back and 1 without, and return
        // before any star or stage is handled.
        progress->playerProgresionData.SetAtlantisLevelPass(GetCurrentLevelIndex(), Deck::isGoldBack ? 2 : 1);
        return;
    }
    if (master) {
        if (LevelUIManager* ui = LvlUIManager.get()) ui->ToggleUndoButton(false, true);
        if (CardHintManager* hints = _cardHintMangerRef.get()) hints->_on = false;
        MasterCombo* sequence = MasterCounter.get();
        const bool complete = sequence != nullptr && sequence->isComplete;
        // With MasterTest at 2, clearing the table is not enough: the sequence must be complete
        // too. For other values the win stands, and completeness is just stored as the third star.
        if (status->MasterTest != 2 || complete) {
            progress->UpdateCurrentMasterLevelInfo(false, StarStruct{true, onTime, complete}, true, realTime);
            GameWon = true;
            progress->playerProgresionData.UnlockNextMasterLevel();
            if (status->CurrentMasterLevel > 20) ++status->masterWinCountForAd;
        } else {
            if (onTime && timer != nullptr) {
                const float cost = static_cast<float>(LevelCost);
                // Pays 0.25 percent of the level cost per unit of time left, floored and capped at
                // a quarter of the cost. With a cost of 130, 50 units give 16.25, so 16. With 120
                // units the cap of 32.5 applies and the cast to int below makes it 32.
                const float money = std::min(
                    std::floor(static_cast<float>(timer->CurrentTime()) * 0.0025f * cost), cost * 0.25f);
                const int m = static_cast<int>(money);
                if (EndGamePanel) {
                    EndGamePanel->TotalTimeMoney = static_cast<float>(m);
                    EndGamePanel->SetTimerMoney(static_cast<float>(m));
                }
            }
            // GameLost is set from the end action, so the loss becomes visible after the remaining
            // stock has been counted and the totem animation is over.
            StartRoutine(CountHand([this] { GameLost = true; }));
            if (status->CurrentMasterLevel > 20) ++status->masterLostCountForAd;
        }
        return;
    }

    const StarStruct stars{true, onTime, Counter && Counter->ComboFinished()};
    // The stored stars must be read before UpdateCurrentLevelInfo writes the new result, or no
    // star would look new.
    const StarStruct stored = progress->GetCurrentLevelProgression().Star;
    int bits = 0;
    const bool counts = status->CurrentFinishedLevelIndex >= 3;
    // A bit is set for a star earned now and not held before: 1 for finishing, 2 for time, 4 for
    // the combo. If finishing was already stored and all three are met now, the result is 2 + 4 =
    // 6. NewStarNum then grows by 2, provided CurrentFinishedLevelIndex is at least 3.
    if (stars.LevelFinished && !stored.LevelFinished) {
        bits |= 1;
        if (counts) ++status->NewStarNum;
    }
    if (stars.LevelOnTime && !stored.LevelOnTime) {
        bits |= 2;
        if (counts) ++status->NewStarNum;
    }
    if (stars.LevelComboFinished && !stored.LevelComboFinished) {
        bits |= 4;
        if (counts) ++status->NewStarNum;
    }
    // Written even when no star is new, so a value left by an earlier level is replaced by 0.
    TempVariable::Set("newStar", bits);
    if (status->CurrentFinishedLevelIndex > 40) ++status->levelWinCountForAd;
    CloseSideElements();
    progress->UpdateCurrentLevelInfo(false, stars, true, realTime);
    GameWon = true;
    progress->playerProgresionData.UnlockNextStage();
    // FinishedFirstLevel guards this block, so NewUserFristClick is raised here by the first
    // ordinary win and not again by later ones.
    if (!status->FinishedFirstLevel) {
        status->NewUserFristClick = true;
        status->FinishedFirstLevel = true;
    }
}

// Adds points for the help used in this level to NewUserScore, up to 100. A win calls it after its
// deduction of 40, a loss before its own increase. It returns without change for players who are
// not score driven.
void LevelManager::SetNewScore() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr || !ScoreDriven(*status)) return;
    const int a = _add3AddTimes;
    // The first video adds 5 and from the second on there are 5 extra points: 0, 5, 15, 20 for
    // zero to three videos.
    const int v = a < 2 ? 5 * a : 5 * a + 5;
    int b = 0;
    if (StatReporter* reporter = StatReporter::Instance) {
        // WildCard and ChainLightning weigh 10 per use, other boosters 5, and FreePlay nothing.
        // Two WildCards and one Axe make 25.
        for (const auto& [name, uses] : reporter->currentFinishStat.UsedItemDic) {
            if (name == "ChainLightning" || name == "WildCard") {
                b += 10 * uses;
            } else if (name != "FreePlay") {
                b += 5 * uses;
            }
        }
    }
    const int n = _add5CardTimes;
    // Each further purchase of five cards adds 5 points more than the one before, which sums to a
    // triangular number: three of them give 5 + 10 + 15 = 30.
    const int r = 5 * (n * (n + 1) / 2);
    engine::Log::Info("激励视频增加分数：" + std::to_string(v));
    engine::Log::Info("使用道具增加分数：" + std::to_string(b));
    engine::Log::Info("加5卡牌增加分数：" + std::to_string(r));
    status->NewUserScore = std::min(status->NewUserScore + v + b + r, 100);
    engine::Log::Info("结算完毕，现在为：" + std::to_string(status->NewUserScore));
}

// Pays out the cards left in the stock one after another, waits for the totem animation and then
// runs EndAction. With an empty stock the payout is skipped, but the wait and EndAction still
// happen.
engine::Routine LevelManager::CountHand(std::function<void()> EndAction) {
    bool totem = false;
    if (TotemButton* row = totemButton.get()) {
        engine::Ref<LevelManager> self(this);
        totem = row->WinAni([self] {
            if (self) self->IsTotemAniOver = true;
        });
    }
    // Without a totem button, or when WinAni returns false, there is no animation to wait for and
    // the wait near the end passes at once.
    IsTotemAniOver = !totem;
    if (!_stock.empty()) {
        if (engine::ParticleSystem* confetti = ConfettiShowerRainbow.get()) {
            confetti->gameObject()->SetActive(true);
            confetti->Play();
        }
        // Spreads TotalHandCountTime over the cards but keeps each step between 0.167 and 1
        // second. With a total of 3 seconds, 10 cards take 0.3 each, while 30 cards would get 0.1
        // and are raised to 0.167. The division relies on the stock not being empty.
        const float pause =
            engine::Mathf::Clamp(TotalHandCountTime / static_cast<float>(_stock.size()), 0.167f, 1.0f);
        const bool atlantis = IsAtlantisLevel();
        if (atlantis) {
            std::string pearl;
            if (Counter && Counter->CEManager) pearl = Counter->CEManager->pearlSprite;
            for (const auto& counter : EndGameHandCount)
                if (counter) counter->SetPearl(pearl, pearlM, pearlT.get());
        }
        // The loop is suspended between cards, so it walks a copy that stays valid if _stock
        // changes meanwhile. A card that is gone by its turn is skipped without using up a step of
        // j.
        const std::vector<engine::Ref<Card>> stock(_stock.begin(), _stock.end());
        int j = 1;
        for (auto it = stock.rbegin(); it != stock.rend(); ++it) {
            Card* card = it->get();
            if (card == nullptr) continue;
            const engine::Vector3 above = card->transform()->position() + engine::Vector3(0.0f, 1.5f, 0.0f);
            int shown = 0;
            if (!atlantis) {
                // The reward grows by a factor of 2.5 every five cards and is rounded up. At a
                // cost of 100 the base is 0.8: the first card gives 0.96, so 1, and the sixth
                // gives 2.4, so 3. From a cost of 200 the base share falls to a quarter.
                const float p = LevelCost < 200 ? 0.008f : 0.002f;
                const int amount = static_cast<int>(std::ceil((p * static_cast<float>(LevelCost)) *
                                                              std::pow(2.5f, static_cast<float>(j) / 5.0f)));
                if (EndGamePanel) EndGamePanel->TotalCompletionMoney += static_cast<float>(amount);
                if (_playerMoneyManagerRef) _playerMoneyManagerRef->AddMoney(static_cast<float>(amount));
                shown = amount;
            } else if (PlayerStatusData* status = PlayerStatusData::Instance) {
                // Atlantis pays j for the j-th card, so three cards give 1 + 2 + 3 = 6. The old
                // total is kept because CurrentPear already holds the new one when the text is
                // updated.
                const int old = status->CurrentPear;
                status->CurrentPear += j;
                if (LevelUIManager* ui = LvlUIManager.get()) ui->UpdatePeaelText(old);
                shown = j;
            }
            // An inactive counter object is taken as free, and the first free one shows this card.
            // If all are in use, the card has still been paid and just goes without a display.
            for (const auto& ref : EndGameHandCount) {
                EndgameHandCounter* counter = ref.get();
                if (counter != nullptr && !counter->gameObject()->activeSelf()) {
                    counter->SetLook(shown, j, above);
                    break;
                }
            }
            // The counted card is put far out of view instead of being taken from the stock. The
            // counter position had to be read before this move.
            engine::Vector3 away = card->transform()->position();
            away.x = -10000.0f;
            card->transform()->SetPosition(away);
            ++j;
            // Pauses between cards but not after the last one.
            if (std::next(it) != stock.rend()) co_await engine::Wait::Seconds(pause);
        }
        if (engine::ParticleSystem* confetti = ConfettiShowerRainbow.get()) confetti->Stop();
        co_await engine::Wait::Frame();
    }
    if (LevelUIManager* ui = LvlUIManager.get())
        if (ui->TotemElement) ui->TotemElement->Hide();
    auto over = [this] { return IsTotemAniOver; };
    co_await engine::Wait::Until(over);
    if (EndAction) EndAction();
}

// Settles a loss once: difficulty, counters, then the interface. Difficulty moves only if the
// stock is empty, so ending a level with cards still to draw leaves it unchanged.
void LevelManager::EndGame() {
    if (GameLost) return;
    PlayerStatusData* status = PlayerStatusData::Instance;
    StatReporter* reporter = StatReporter::Instance;
    const bool master = IsMasterLevel();
    // The number of cards left to clear is recorded only for a level played out without extra
    // cards, since those would change the figure.
    if (_add3AddTimes == 0 && _add5CardTimes == 0 && _stock.empty() && reporter != nullptr)
        reporter->currentFinishStat.handCards = GetCardCountOfNeedClean();
    if (!master && _stock.empty() && status != nullptr) {
        const bool scoreDriven = ScoreDriven(*status);
        if (scoreDriven) {
            engine::Log::Info("失败进行策略分数结算,目前为：" + std::to_string(status->NewUserScore));
            SetNewScore();
        } else {
            engine::Log::Info("失败进行概率结算,目前为：" + FloatText(status->SubSequenceProbability));
        }
        int u = 0;
        int s = 0;
        if (reporter != nullptr) {
            u = Uses(reporter->currentFinishStat.UsedItemDic, "WildCard") +
                Uses(reporter->currentFinishStat.UsedItemDic, "ChainLightning");
            // Read before LianBai is raised below, so the first loss after a win uses 0.
            s = reporter->LianBai;
        }
        // With LianBai at 2, one video and one WildCard, the probability rises by 0.3 + 0.05 + 0.1
        // = 0.45, capped at 1. The score rises by 20 + 5 * 2 = 30, on top of what SetNewScore has
        // already added.
        const float streak = 0.2f + 0.05f * static_cast<float>(s);
        const float videos = 0.05f * static_cast<float>(_add3AddTimes);
        const float boosters = 0.1f * static_cast<float>(u);
        status->SubSequenceProbability =
            std::min(status->SubSequenceProbability + streak + videos + boosters, 1.0f);
        status->NewUserScore = std::min(status->NewUserScore + 20 + 5 * s, 100);
        if (scoreDriven) {
            engine::Log::Info("失败增加分数" + std::to_string(20 + 5 * s));
            engine::Log::Info("最终结果为：" + std::to_string(status->NewUserScore));
        } else {
            engine::Log::Info("失败增加概率" + FloatText(streak));
            engine::Log::Info("失败看广告增加概率" + FloatText(videos));
            engine::Log::Info("失败使用道具增加概率" + FloatText(boosters) + "最终结果为：" +
                              FloatText(status->SubSequenceProbability));
        }
        if (reporter != nullptr) ++reporter->LianBai;
    }
    if (status != nullptr) {
        if (!master) {
            // An Atlantis level below 60 adds to no counter here and does not fall through to the
            // ordinary one. Note the differing bounds: 60 counts for Atlantis, while 40 and 20 do
            // not yet count for ordinary and master levels.
            if (IsAtlantisLevel()) {
                if (status->CurrentFinishedLevelIndex >= 60) ++status->atlantisCountForAd;
            } else if (status->CurrentFinishedLevelIndex > 40) {
                ++status->levelLostCountForAd;
            }
        } else if (status->CurrentMasterLevel > 20) {
            ++status->masterLostCountForAd;
        }
        status->IsInGame = false;
        ++status->ATaskDuringLevelNum;
        ++status->BTaskDuringLevelNum;
        ++status->CTaskDuringLevelNum;
    }
    if (InventoryManager* inventory = _inventoryManager.get()) inventory->randomItem = ItemType::None;
    // Set before the interface is closed and OnGameQuit is raised, so a listener that calls
    // EndGame again is turned away at the top.
    GameLost = true;
    LevelUIManager* ui = LvlUIManager.get();
    if (ui) {
        ui->TurnOffAllUI(true);
        if (ui->TotemElement) ui->TotemElement->Hide();
    }
    if (OnGameQuit.HasListeners()) OnGameQuit.Invoke();
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance) settings->ToggleQuitButton(false);
    if (Timer) Timer->_counting = false;
    if (CardHintManager* hints = _cardHintMangerRef.get()) {
        hints->TurnOffAllHint(true);
        hints->_on = false;
    }
    if (DTutorialManager* tutorial = _tutorialManager.get()) tutorial->Stop();
    if (ui) ui->HideTutorialMessage();
    // Losing a replay of a level finished earlier still unlocks the next stage.
    if (!master && FinishedThisLevelBefore() && _persistentDataCache)
        _persistentDataCache->playerProgresionData.UnlockNextStage();
}

// Closes the interface and the quit button as soon as no playable card is left. It settles nothing
// about the win, and with a playable card it does nothing.
void LevelManager::BlockIfFinish() {
    if (!_interactableCards.empty()) return;
    if (LevelUIManager* ui = LvlUIManager.get()) {
        ui->TurnOffAllUI(true);
        ui->ToggleBlockUserAction(false);
    }
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance) settings->ToggleQuitButton(false);
}

void LevelManager::UpdateMinTableResidue() {
    SetTableResidue(GetCardCountOfNeedClean());
    // A new low in an early level is reported ("cards-left"); the report has no effect.
}

// ---- end animations ----

engine::Routine LevelManager::PlayEndAnimation(bool win, std::function<void()> callback) {
    if (CardHintOn())
        if (CardHintManager* hints = CardHintMangerRef()) hints->TurnOffAllHint(true);
    // Input is locked for the animation and this routine does not unlock it again.
    _canBeControlled = false;
    if (win) {
        // The slide takes one second but is not waited for, so on a plain win the callback runs
        // straight away while the cards still move.
        for (const auto& ref : _stack)
            if (Card* card = ref.get()) engine::Tween::LocalMoveY(card->transform(), -20.0f, 1.0f);
    } else {
        // The three groups fall side by side. The wait below is a fixed LoseAnimationTime, not the
        // end of these routines, so it has to be long enough for the largest group.
        StartRoutine(PlayLoseAnimationInPoolCo());
        StartRoutine(PlayLoseAnimationInStockCo());
        StartRoutine(LoseAnimationInStackCo());
        co_await engine::Wait::Seconds(LoseAnimationTime);
    }
    PlayerStatusData* status = PlayerStatusData::Instance;
    const bool complete = MasterCounter && MasterCounter->isComplete;
    // The closing tips appear for a master level with MasterTest at 2, unless it was won with a
    // complete sequence. The callback is held back until they are closed.
    if (IsMasterLevel() && status != nullptr && status->MasterTest == 2 && !(GameWon && complete)) {
        LevelUIManager* ui = LvlUIManager.get();
        if (ui && ui->MasterTips) {
            ui->MasterTips->ShowEnd(_interactableCards.empty(), complete);
            auto open = [this] {
                // Looked up afresh on each test, so the wait also ends if the interface or the
                // tips disappear.
                LevelUIManager* u = LvlUIManager.get();
                return u != nullptr && u->MasterTips && u->MasterTips->IsShow();
            };
            co_await engine::Wait::While(open);
        }
    }
    if (callback) callback();
}

// Starts one fall per frame, so 30 cards need 30 frames. The copy keeps the loop valid across the
// waits, and an empty reference still uses its frame.
engine::Routine LevelManager::PlayLoseAnimationInPoolCo() {
    const std::vector<engine::Ref<Card>> cards = _pool;
    for (const auto& ref : cards) {
        if (Card* card = ref.get()) card->PlayFallAnimation();
        co_await engine::Wait::Frame();
    }
}

engine::Routine LevelManager::PlayLoseAnimationInStockCo() {
    const std::vector<engine::Ref<Card>> cards(_stock.begin(), _stock.end());
    for (const auto& ref : cards) {
        if (Card* card = ref.get()) card->PlayFallAnimation();
        co_await engine::Wait::Frame();
    }
}

// Goes from the back of _stack to the front, unlike the pool and stock routines. The card in the
// case falls last.
engine::Routine LevelManager::LoseAnimationInStackCo() {
    const std::vector<engine::Ref<Card>> cards = _stack;
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (Card* card = it->get()) card->PlayFallAnimation();
        co_await engine::Wait::Frame();
    }
    if (Card* cased = CardCaseTemp.get()) cased->PlayFallAnimation();
}
