/*
 * Runs the panel at the end of a level: it shows the result, counts the scores up, pays the coins
 * still owed and offers the next buttons. SetGoodGameMoney and SetTimerMoney have to come before
 * the score routines, which split those two amounts over the lines they show. ShowScoreCo gives
 * the figures alone, ShowCo the stars alone and ShowStarScoreCo both together. ShowPanel makes the
 * video offer by switching TestBotPlank on, and ShowExit reads that state, so it belongs after
 * ShowPanel. Atlantis levels take their own path, with pearls and shells.
 */
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/Atlantis/AtlantisMananger.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/GamePlay/GamePlayUI/GirlJump.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/RewardedVideo.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"

namespace {

bool IsAtlantis() {
    SceneTransitor* t = SceneTransitor::Instance();
    return t != nullptr && t->isAtlantisLevel;
}

bool IsMaster() {
    return PlayerStatusData::Instance != nullptr && PlayerStatusData::Instance->isMasterLevel;
}

// Falls back to 0 without player data, which keeps the checks for more than 40 finished levels
// false.
int FinishedLevels() {
    return PlayerStatusData::Instance ? PlayerStatusData::Instance->CurrentFinishedLevelIndex : 0;
}

int CurrentLevelIndex() {
    SceneTransitor* t = SceneTransitor::Instance();
    return t && t->CurrentLevelInfo ? t->CurrentLevelInfo->levelIndex : 0;
}

// A float as plain text, in its shortest form ("77", "0.25").
std::string Plain(float v) {
    // Room for any float in its shortest form. to_chars writes no terminating zero, so the string
    // is built from the range it returns.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
template <class T>
void SetActiveOf(const engine::Ref<T>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void Show(const engine::Ref<engine::UIPanel>& panel, bool on, bool instant = false) {
    if (!panel) return;
    if (on) {
        panel->Show(instant);
    } else {
        panel->Hide(instant);
    }
}

LevelUIManager* DisplayOf(LevelManager* table) {
    // The table's own display comes first; the search through the scene is the fallback.
    if (LevelUIManager* ui = TableLink::Display(table)) return ui;
    return engine::GameObject::FindObjectOfType<LevelUIManager>();
}

// Adds pearls and counts the level display's pearl counter up from the old value.
void AddPearls(LevelManager* table, int amount) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (!status) return;
    // Taken before the addition, because the display counts up from it: with 120 pearls and 50
    // added it runs from 120 to 170.
    const int old = status->CurrentPear;
    status->CurrentPear += amount;
    if (LevelUIManager* ui = DisplayOf(table)) ui->UpdatePeaelText(old);
}

}  // namespace

// The flags come before the level number, so a master level outside Atlantis reads MASTER whatever
// its index. A limit itself belongs to the lower step: 200 is LEVEL and 201 MARINE, 500 is MARINE
// and 501 CATE, 1100 is CATE and 1101 OCEAN.
std::string EndGamePanel::TitleTerm(bool atlantis, bool master, int levelIndex) {
    if (atlantis) return "Atlantis";
    if (master) return "MASTER";
    // No fifth step: past 1400 it still reads OCEAN.
    if (levelIndex > 1100) return "OCEAN";
    if (levelIndex > 500) return "CATE";
    if (levelIndex > 200) return "MARINE";
    return "LEVEL";
}

void EndGamePanel::Awake() {
    _playerMoneyManager = engine::Ref<PlayerMoneyManager>(PlayerMoneyManager::Instance());
    const int index = CurrentLevelIndex();
    if (ActualLevel) ActualLevel->SetText(std::to_string(index));
    if (ActualLevelHead)
        ActualLevelHead->SetText(engine::Localization::Get(TitleTerm(IsAtlantis(), IsMaster(), index)));
    // PlayBlastAnimation relies on this hook: the clip's own event reports its end.
    if (WinAnimation)
        WinAnimation->OnEvent("FinishWinAnimation").Add(this, &EndGamePanel::FinishWinAnimation);
}

void EndGamePanel::Start() {
    _table = TableLink::Find();
    // The table's bar, sequence and timer, put away when the panel takes over.
    auto panelOf = [](engine::GameObject* go) {
        return engine::Ref<engine::UIPanel>(go ? go->GetComponent<engine::UIPanel>() : nullptr);
    };
    // A panel already set by the template is kept; the table is asked for the empty ones.
    if (!ComboBar) ComboBar = panelOf(TableLink::ComboBarObject(_table.get()));
    if (!MasterCombo) MasterCombo = panelOf(TableLink::MasterComboObject(_table.get()));
    if (!Timer) Timer = panelOf(TableLink::TimerObject(_table.get()));
    if (PlayerStatusData::Instance && PlayerStatusData::Instance->videoRewardTest == 4 && videoBtnImg)
        videoBtnImg->SetSprite(purpleBtnSp);
}

// Uses the manager found in Awake, or asks for the instance again if that reference is empty.
void EndGamePanel::Pay(float amount) {
    if (PlayerMoneyManager* money =
            _playerMoneyManager ? _playerMoneyManager.get() : PlayerMoneyManager::Instance())
        money->AddMoney(amount);
}

// A master level has its own combo panel, so the toggle picks one of the two.
void EndGamePanel::ToggleComboTimer(bool onoff) {
    Show(Timer, onoff);
    Show(IsMaster() ? MasterCombo : ComboBar, onoff);
}

// The amount is added to the completion total but replaces _goodGameMoney, the part still to be
// paid. A second call with 200 would raise the total by another 200 while 200 stays owed, so one
// call per result keeps the two in step.
void EndGamePanel::SetGoodGameMoney(float amount) {
    _goodGameMoney = amount;
    TotalCompletionMoney += amount;
    if (GoodGameMoneyText) GoodGameMoneyText->SetText(Plain(amount));
}

void EndGamePanel::SetTimerMoney(float amount) {
    _goodTimeMoney = amount;
    if (GoodTimeMoneyText) GoodTimeMoneyText->SetText(Plain(amount));
}

engine::Routine EndGamePanel::ShowExtraText(bool playTimeBonus, std::function<void()> callback) {
    (void)playTimeBonus;
    if (newWellDoneAnimation) newWellDoneAnimation->Play();
    if (!IsAtlantis()) ToggleComboTimer(false);
    co_await engine::Wait::Seconds(TimeBetweenExtraText);
    co_await engine::Wait::Seconds(TimeBetweenExtraText);
    if (callback) callback();
}

// The callback runs when the panel reports that it is shown, or at once when there is no panel.
void EndGamePanel::ShowPanel(std::function<void()> callBack) {
    if (callBack && EndGamePanelUI) {
        // The handler needs its own id to unsubscribe, but Add returns the id after the handler is
        // built, so the shared value is filled in afterwards.
        auto id = std::make_shared<std::uint64_t>(0);
        engine::Ref<engine::UIPanel> panel = EndGamePanelUI;
        *id = EndGamePanelUI->onShown.Add(this, [callBack, id, panel] {
            // Dropped before callBack runs, so a later showing does not call it again.
            if (panel) panel->onShown.Remove(*id);
            callBack();
        });
    }
    // A video is offered on a master level or after more than 40 finished levels, and then only
    // with completion money earned, a video ready and no Atlantis level.
    const bool offer = (IsMaster() || FinishedLevels() > 40) && TotalCompletionMoney > 0.0f &&
                       RewardedVideo::Ready() && !IsAtlantis();
    if (offer) {
        SetActive(BotPlank, false);
        SetActive(TestBotPlank, true);
    }
    if (EndGamePanelUI) {
        EndGamePanelUI->Show();
    } else if (callBack) {
        callBack();
    }
}

void EndGamePanel::HidePanel() {
    if (GirlJump* girl = TableLink::Girl(_table.get())) girl->HideGirl();
    Show(EndGamePanelUI, false);
}

void EndGamePanel::TurnOnAllFinishIcon() {
    SetActiveOf(GameFinishImage, true);
    SetActiveOf(SpeedFinishImage, true);
    SetActiveOf(StreakCompleteImage, true);
}

// Swaps the star rows for the shell rows. A lost level stops there; a won one adds the pearl line
// when winTarget is not 0, and the jigsaw line when it is.
void EndGamePanel::ChangeForAtlantisLevel(bool gameWon, int winTarget, std::string sp) {
    if (CoinIm) CoinIm->SetSprite(sp);
    SetActive(SpeedFinishGo, false);
    SetActive(StreakCompleteGo, false);
    SetActive(StarCanves, false);
    SetActive(ShellCanves, true);
    if (!gameWon) return;
    if (winTarget != 0) {
        SetActive(PearlCompleteGo, true);
        return;
    }
    // The article of the area that holds the level.
    PersistentData* progress = PersistentData::Instance();
    const int article = progress ? progress->playerProgresionData.LevelFromIsland(CurrentLevelIndex()) : 0;
    const std::string sprite =
        AtlantisMananger::Instance ? AtlantisMananger::Instance->GetArticleSprite(article) : std::string();
    if (JigsawIm && !sprite.empty()) JigsawIm->SetSprite(sprite);
    SetActive(JigsawCompleteGo, true);
}

void EndGamePanel::PlayBlastAnimation() {
    if (WinAnimation && WinAnimation->Play("CofettiBlast")) return;
    // Without the clip its end event would never come, and the steps wait for it.
    engine::Log::Warning("CofettiBlast clip missing");
    FinishWinAnimation();
}

void EndGamePanel::FinishWinAnimation() {
    OnBlastAnimationFinish.Invoke();
}

void EndGamePanel::PlayStar(const char* clip) {
    if (StarAnimation) StarAnimation->Play(clip);
}

// Counts a text up to target in changeTimes steps spread over time. Given an onComplete, it first
// waits half a second and starts from half the target, which suits a doubling: for 300 it runs
// from 150. Without one it starts from 0.
engine::Routine EndGamePanel::ChangeScoreCo(float target, float time, int changeTimes,
                                            engine::Ref<engine::Text> text,
                                            std::function<void()> onComplete) {
    float current = 0.0f;
    if (onComplete) {
        co_await engine::Wait::Seconds(0.5f);
        current = target * 0.5f;
    }
    const float diff = target - current;
    // Also keeps a changeTimes of 0 away from the divisions below.
    if (std::fabs(diff) < 1.0f || changeTimes <= 0) co_return;
    // For a target of 100, 10 steps and 2 seconds, step is 10 and pause 0.2.
    const float step = diff / static_cast<float>(changeTimes);
    const float pause = time / static_cast<float>(changeTimes);
    while ((diff > 0.0f && current < target) || (diff < 0.0f && current > target)) {
        current += step;
        // The random part, up to half a step, makes the digits jump unevenly: at 40 with a step of
        // 10 the text shows a number from 35 to 40. On reaching the target the part is added
        // instead, so 100 may show as up to 105 until the exact figure is written after the loop.
        const float r = engine::Random::Range(0.0f, step * 0.5f);
        const float shown = current < target ? std::trunc(current - r) : std::trunc(current) + r;
        if (text) text->SetText(PlayerMoneyManager::FormatN0(shown));
        co_await engine::Wait::Seconds(pause);
    }
    if (text) text->SetText(PlayerMoneyManager::FormatN0(target));
    // The final figure stands for 3.5 seconds before the callback moves on.
    co_await engine::Wait::Seconds(3.5f);
    if (onComplete) onComplete();
}

namespace {

// The lines of the panel that show, in order: completion, speed, streak.
struct Lines {
    bool completion = false, speed = false, streak = false;
    float total = 0.0f;
    int n = 0;
    // Coins shown but not yet paid: the good-game part and the good-time part, handed out in n
    // equal shares.
    float unpaid = 0.0f;
};

Lines ShownLines(float completion, float speed, float streak, float goodGame, float goodTime) {
    Lines l;
    l.completion = completion > 0.01f;
    l.speed = speed > 0.01f;
    l.streak = streak > 0.01f;
    // An owed amount counts only if its line shows. With completion 300, speed 50, no streak, 200
    // owed for the game and 50 for time, total is 350, n is 2 and unpaid 250, so a line pays 125.
    if (l.completion) l.total += completion, ++l.n, l.unpaid += goodGame;
    if (l.speed) l.total += speed, ++l.n, l.unpaid += goodTime;
    if (l.streak) l.total += streak, ++l.n;
    return l;
}

// Small rewards are topped up in streak coins until the level's cost is reached.
float TopUp(float completion, float speed, float streak, float cost, const std::function<void(float)>& pay) {
    // Topping up needs both a streak and a completion amount. With completion 200, no speed,
    // streak 50 and cost 500, the sum climbs from 250 through 350 and 450 to 550; the streak
    // becomes 350 and 300 coins are paid on the spot.
    if (streak > 0.01f && completion > 0.01f) {
        while (completion + speed + streak < cost) {
            streak += 100.0f;
            pay(100.0f);
        }
    }
    return streak;
}

}  // namespace

// Shows the money lines one after another without stars. The total counts beside them over as many
// spans as there are lines, so it ends about when the last line does.
engine::Routine EndGamePanel::ShowScoreCo(float completionScore, float speedScore, float streakScore,
                                          float cost, std::function<void()> AfterScore) {
    // The panel's TotalStreakMoney keeps its old value here.
    streakScore = TopUp(completionScore, speedScore, streakScore, cost, [this](float a) { Pay(a); });
    const Lines l = ShownLines(completionScore, speedScore, streakScore, _goodGameMoney, _goodTimeMoney);
    if (l.n > 0) {
        PlaySound("pointsup");
        StartRoutine(
            ChangeScoreCo(l.total, l.n * ScoreUpdateTime, l.n * ChangeTimes, TotalScoreText, nullptr));
    }
    const struct {
        bool shown;
        float figure;
        engine::Ref<engine::Text> text;
    } rows[] = {{l.completion, completionScore, FinishScoreText},
                {l.speed, speedScore, SpeedScoreText},
                {l.streak, streakScore, StreakScoreText}};
    for (const auto& row : rows) {
        // A hidden line costs no time and pays no share; the shares of the shown ones add up to
        // unpaid.
        if (!row.shown) continue;
        PlaySound("pointsup");
        StartRoutine(ChangeScoreCo(row.figure, ScoreUpdateTime, ChangeTimes, row.text, nullptr));
        Pay(l.unpaid / static_cast<float>(l.n));
        co_await engine::Wait::Seconds(ScoreUpdateTime);
    }
    // The task event gets whole coins from the topped-up total: 350.7 reports 350.
    DUtility::Events::DailyTaskEvent::Trigger(DailyTaskEventType::WinCoin,
                                              static_cast<int>(std::trunc(l.total)), 0);
    if (AfterScore) AfterScore();
}

// Plays the star clips alone, in order, with a pause after each; a lost level goes straight to the
// callback.
engine::Routine EndGamePanel::ShowCo(bool gameWon, bool showSecond, bool ShowThird,
                                     std::function<void()> endCallBack) {
    if (gameWon) {
        PlayStar("Star1");
        co_await engine::Wait::Seconds(TimeBetweenStarAnimation);
        if (showSecond) {
            PlayStar("Star2");
            co_await engine::Wait::Seconds(TimeBetweenStarAnimation);
        }
        if (ShowThird) {
            PlayStar("Star3");
            co_await engine::Wait::Seconds(TimeBetweenStarAnimation);
        }
    }
    if (endCallBack) endCallBack();
}

void EndGamePanel::ShowScore(std::function<void()> afterScore, float cost) {
    StartRoutine(
        ShowScoreCo(TotalCompletionMoney, TotalTimeMoney, TotalStreakMoney, cost, std::move(afterScore)));
}

// Joins a star clip and its money line in one step. An Atlantis level takes the first branch
// instead, which gives pearls, pays no coins and sends no coin event.
engine::Routine EndGamePanel::ShowStarScoreCo(bool gameWon, bool showSecond, bool ShowThird, float cost,
                                              std::function<void()> endCallBack) {
    if (IsAtlantis()) {
        if (gameWon) {
            // The second shell only on a level passed before, with 10 to 30 pearls more.
            const int extra = showSecond ? engine::Random::Range(10, 31) : 0;
            // The total runs for as many spans as there are shell lines: 50 pearls in one, or with
            // 20 extra 70 in two.
            const int k = showSecond ? 2 : 1;
            PlaySound("pointsup");
            StartRoutine(ChangeScoreCo(static_cast<float>(extra + 50), ScoreUpdateTime * k, ChangeTimes * k,
                                       TotalScoreText, nullptr));
            AddPearls(_table.get(), 50);
            PlaySound("pointsup");
            StartRoutine(ChangeScoreCo(50.0f, ScoreUpdateTime, ChangeTimes, FinishScoreText, nullptr));
            co_await engine::Wait::Seconds(TimeBetweenStarAnimation);
            PlayStar("shell");
            if (showSecond) {
                // Added when the second line begins, so the pearl counter moves in two stages, 50
                // first and the extra after.
                AddPearls(_table.get(), extra);
                StartRoutine(ChangeScoreCo(static_cast<float>(extra), ScoreUpdateTime, ChangeTimes,
                                           PearlScoreText, nullptr));
                co_await engine::Wait::Seconds(TimeBetweenStarAnimation);
            }
        }
        if (endCallBack) endCallBack();
        co_return;
    }

    // A lost level plays no star, yet its money lines still show and pay.
    if (!gameWon) showSecond = ShowThird = false;
    const float completion = TotalCompletionMoney;
    const float speed = TotalTimeMoney;
    // Stored back in the field, unlike in ShowScoreCo, so the doubled sum in ShowExit includes the
    // added coins.
    TotalStreakMoney = TopUp(completion, speed, TotalStreakMoney, cost, [this](float a) { Pay(a); });
    const float streak = TotalStreakMoney;
    const Lines l = ShownLines(completion, speed, streak, _goodGameMoney, _goodTimeMoney);
    if (l.n > 0) {
        PlaySound("pointsup");
        StartRoutine(
            ChangeScoreCo(l.total, l.n * ScoreUpdateTime, l.n * ChangeTimes, TotalScoreText, nullptr));
    }
    const float share = l.n > 0 ? l.unpaid / static_cast<float>(l.n) : 0.0f;
    // The captured locals live in the routine's frame, so they outlast the waits in the loop
    // below.
    auto line = [&](float figure, const engine::Ref<engine::Text>& text) {
        PlaySound("pointsup");
        StartRoutine(ChangeScoreCo(figure, ScoreUpdateTime, ChangeTimes, text, nullptr));
        Pay(share);
    };
    const struct {
        bool star;
        const char* clip;
        bool shown;
        float figure;
        engine::Ref<engine::Text> text;
    } steps[] = {{gameWon, "Star1", l.completion, completion, FinishScoreText},
                 {showSecond, "Star2", l.speed, speed, SpeedScoreText},
                 {ShowThird, "Star3", l.streak, streak, StreakScoreText}};
    // Star and line are independent: a star without money plays alone, and money without a star
    // still counts and pays. A step with neither is passed without a pause.
    for (const auto& s : steps) {
        if (s.star) PlayStar(s.clip);
        if (s.shown) line(s.figure, s.text);
        if (s.star || s.shown) co_await engine::Wait::Seconds(TimeBetweenStarAnimation);
    }
    DUtility::Events::DailyTaskEvent::Trigger(DailyTaskEventType::WinCoin,
                                              static_cast<int>(std::trunc(l.total)), 0);
    if (endCallBack) endCallBack();
}

// Chooses the button row for the result. SetVideo records whether the doubling offer is up; the
// branch for early levels leaves it untouched.
void EndGamePanel::ShowExit(bool won) {
    if (IsMaster() || FinishedLevels() > 40) {
        if (TestBotPlank && TestBotPlank->activeSelf()) {
            SetVideo = true;
            // The sum loses its fraction before doubling, so 150.7 gives 300 and not 301.
            const long long doubled =
                2LL *
                static_cast<long long>(std::trunc(TotalCompletionMoney + TotalTimeMoney + TotalStreakMoney));
            if (TestDoubleMoney) TestDoubleMoney->SetText(std::to_string(doubled));
            Show(ReplayAndNextTest, true);
        } else {
            SetVideo = false;
            if (won) {
                Show(ReplayAndNext, true);
            } else {
                SetActiveOf(NextButton, false);
                if (ReplayAndNext) ReplayAndNext->SetCustomStartPosition({145.0f, 0.0f});
                Show(ReplayAndNext, true);
            }
        }
    } else {
        // Early players get the lone replay panel after a loss instead of a row with its next
        // button hidden.
        Show(won ? ReplayAndNext : SingleReplay, true);
    }
    Show(ExitButton, true);
}

// Goes back from the video offer to the plain planks; the row is shown with the instant flag set.
void EndGamePanel::SetReChoose() {
    SetActive(BotPlank, true);
    SetActive(TestBotPlank, false);
    Show(ReplayAndNext, true, true);
}

// Plays the doubling on the total text and pays nothing itself. The X2 picture fades in and scales
// for half a second; then ChangeScoreCo, given a callback, starts from half its target, so a
// totalMoney of 150 counts from 150 to 300.
void EndGamePanel::AdAddMoneyAni(float totalMoney, std::function<void()> onComplete, GirlJump* girlJump) {
    if (girlJump) girlJump->StarGirl2();
    if (!X2Image) return;
    engine::UITween::Fade(X2Image.get(), 1.0f, 0.5f).SetEase(engine::Ease::Linear);
    engine::Tween::Scale(X2Image->transform(), 1.0f, 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, [this, totalMoney, onComplete] {
            PlaySound("Stage3");
            StartRoutine(ChangeScoreCo(2.0f * totalMoney, 1.0f, ChangeTimes, TotalScoreText, onComplete));
        });
}

// The quoted names stand apart from the members, so a member can be renamed while its string stays
// the same.
VI_TEMPLATE_COMPONENT(
    EndGamePanel, f.Field("newWellDoneAnimation", &EndGamePanel::newWellDoneAnimation);
    f.Field("GoodGameMoneyText", &EndGamePanel::GoodGameMoneyText);
    f.Field("GoodTimeMoneyText", &EndGamePanel::GoodTimeMoneyText);
    f.Field("ComboBar", &EndGamePanel::ComboBar); f.Field("MasterCombo", &EndGamePanel::MasterCombo);
    f.Field("Timer", &EndGamePanel::Timer); f.Field("SingleReplay", &EndGamePanel::SingleReplay);
    f.Field("ReplayAndNext", &EndGamePanel::ReplayAndNext);
    f.Field("ReplayAndNextTest", &EndGamePanel::ReplayAndNextTest);
    f.Field("ExitButton", &EndGamePanel::ExitButton); f.Field("NextButton", &EndGamePanel::NextButton);
    f.Field("TestDoubleMoney", &EndGamePanel::TestDoubleMoney);
    f.Field("TestBotPlank", &EndGamePanel::TestBotPlank); f.Field("BotPlank", &EndGamePanel::BotPlank);
    f.Field("FinishScoreText", &EndGamePanel::FinishScoreText);
    f.Field("SpeedScoreText", &EndGamePanel::SpeedScoreText);
    f.Field("StreakScoreText", &EndGamePanel::StreakScoreText);
    f.Field("PearlScoreText", &EndGamePanel::PearlScoreText);
    f.Field("TotalScoreText", &EndGamePanel::TotalScoreText);
    f.Field("ActualLevelHead", &EndGamePanel::ActualLevelHead);
    f.Field("ActualLevel", &EndGamePanel::ActualLevel);
    f.Field("GameFinishImage", &EndGamePanel::GameFinishImage);
    f.Field("SpeedFinishImage", &EndGamePanel::SpeedFinishImage);
    f.Field("StreakCompleteImage", &EndGamePanel::StreakCompleteImage);
    f.Field("SpeedFinishGo", &EndGamePanel::SpeedFinishGo);
    f.Field("StreakCompleteGo", &EndGamePanel::StreakCompleteGo);
    f.Field("JigsawCompleteGo", &EndGamePanel::JigsawCompleteGo);
    f.Field("PearlCompleteGo", &EndGamePanel::PearlCompleteGo);
    f.Field("StarCanves", &EndGamePanel::StarCanves); f.Field("ShellCanves", &EndGamePanel::ShellCanves);
    f.Field("CoinIm", &EndGamePanel::CoinIm); f.Field("JigsawIm", &EndGamePanel::JigsawIm);
    f.Field("ChangeTimes", &EndGamePanel::ChangeTimes);
    f.Field("ScoreUpdateTime", &EndGamePanel::ScoreUpdateTime);
    f.Field("WinAnimation", &EndGamePanel::WinAnimation);
    f.Field("StarAnimation", &EndGamePanel::StarAnimation);
    f.Field("TimeBetweenExtraText", &EndGamePanel::TimeBetweenExtraText);
    f.Field("TimeBetweenStarAnimation", &EndGamePanel::TimeBetweenStarAnimation);
    f.Field("X2Image", &EndGamePanel::X2Image); f.Field("EndGamePanelUI", &EndGamePanel::EndGamePanelUI);
    f.Field("purpleBtnSp", &EndGamePanel::purpleBtnSp); f.Field("videoBtnImg", &EndGamePanel::videoBtnImg);
    f.Method("FinishWinAnimation", &EndGamePanel::FinishWinAnimation));
