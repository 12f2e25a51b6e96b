/*
 * Declares the component behind the end-of-level panel: the scene objects it draws on, the default
 * timings and money amounts, and the calls that run its steps. Work spread over time is declared
 * as engine::Routine and takes a callback, so what should follow such a step belongs in that
 * callback, not on the line after the call. ShowScore is the plain entry that takes a callback and
 * a cost, while the private ShowScoreCo takes the separate score parts as well.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
// The Ref members and pointer parameters need only these names. A source file that reaches into
// one of the objects has to include the full header itself.
class Animation;
class GameObject;
class Image;
class Text;
class UIButton;
class UIPanel;
}  // namespace engine
class GirlJump;
class LevelManager;
class PlayerMoneyManager;

// The panel that closes a level: title and number, stars (shells in Atlantis levels), the coin lines
// that count up, the double-coins offer and the Replay, Next and Exit rows. It pays the completion
// and speed bonuses while their lines count up.
class EndGamePanel : public engine::Component {
  public:
    engine::Ref<PlayerMoneyManager> _playerMoneyManager;
    engine::Ref<engine::Animation> newWellDoneAnimation;
    engine::Ref<engine::Text> GoodGameMoneyText;
    engine::Ref<engine::Text> GoodTimeMoneyText;
    engine::Ref<engine::UIPanel> ComboBar;
    engine::Ref<engine::UIPanel> MasterCombo;
    engine::Ref<engine::UIPanel> Timer;
    engine::Ref<engine::UIPanel> SingleReplay;
    engine::Ref<engine::UIPanel> ReplayAndNext;
    engine::Ref<engine::UIPanel> ReplayAndNextTest;
    engine::Ref<engine::UIPanel> ExitButton;
    engine::Ref<engine::UIButton> NextButton;
    engine::Ref<engine::Text> TestDoubleMoney;
    engine::Ref<engine::GameObject> TestBotPlank;
    engine::Ref<engine::GameObject> BotPlank;
    engine::Ref<engine::Text> FinishScoreText;
    engine::Ref<engine::Text> SpeedScoreText;
    engine::Ref<engine::Text> StreakScoreText;
    engine::Ref<engine::Text> PearlScoreText;
    engine::Ref<engine::Text> TotalScoreText;
    engine::Ref<engine::Text> ActualLevelHead;
    engine::Ref<engine::Text> ActualLevel;
    engine::Ref<engine::Image> GameFinishImage;
    engine::Ref<engine::Image> SpeedFinishImage;
    engine::Ref<engine::Image> StreakCompleteImage;
    engine::Ref<engine::GameObject> SpeedFinishGo;
    engine::Ref<engine::GameObject> StreakCompleteGo;
    engine::Ref<engine::GameObject> JigsawCompleteGo;
    engine::Ref<engine::GameObject> PearlCompleteGo;
    engine::Ref<engine::GameObject> StarCanves;
    engine::Ref<engine::GameObject> ShellCanves;
    engine::Ref<engine::Image> CoinIm;
    engine::Ref<engine::Image> JigsawIm;
    // The types match the changeTimes and time parameters of ChangeScoreCo. Splitting 0.6 s over
    // 20 changes gives 0.03 s for each.
    int ChangeTimes = 20;
    float ScoreUpdateTime = 0.6f;
    engine::Ref<engine::Animation> WinAnimation;
    engine::Event<> OnBlastAnimationFinish;
    engine::Ref<engine::Animation> StarAnimation;
    // Money is held as float here, which represents whole amounts exactly up to 16,777,216; above
    // that, adding a single coin can be lost to rounding.
    float TotalStreakMoney = 0.0f;
    float TotalTimeMoney = 0.0f;
    float TotalCompletionMoney = 0.0f;
    float TimeBetweenExtraText = 0.5f;
    float TimeBetweenStarAnimation = 0.5f;
    float _goodGameMoney = 0.0f;
    float _goodTimeMoney = 0.0f;
    bool SetVideo = false;
    engine::Ref<engine::Image> X2Image;
    engine::Ref<engine::UIPanel> EndGamePanelUI;
    std::string purpleBtnSp;
    engine::Ref<engine::Image> videoBtnImg;

    // The title word of a level by its mode and index.
    static std::string TitleTerm(bool atlantis, bool master, int levelIndex);

    void ToggleComboTimer(bool onoff);
    void SetGoodGameMoney(float amount);
    void SetTimerMoney(float amount);
    // The callback is taken by value so the coroutine frame owns a copy. A reference could dangle
    // once the routine suspends and the caller's temporary is gone.
    engine::Routine ShowExtraText(bool playTimeBonus, std::function<void()> callback);
    void ShowPanel(std::function<void()> callBack);
    void HidePanel();
    void TurnOnAllFinishIcon();
    void ChangeForAtlantisLevel(bool gameWon, int winTarget, std::string sp);
    void PlayBlastAnimation();
    void FinishWinAnimation();
    // Three bools stand side by side, so swapped arguments still compile. Only the second and
    // third have a flag of their own; there is none for the first.
    engine::Routine ShowCo(bool gameWon, bool showSecond, bool ShowThird, std::function<void()> endCallBack);
    void ShowScore(std::function<void()> afterScore, float cost);
    engine::Routine ShowStarScoreCo(bool gameWon, bool showSecond, bool ShowThird, float cost,
                                    std::function<void()> endCallBack);
    engine::Routine ChangeScoreCo(float target, float time, int changeTimes, engine::Ref<engine::Text> text,
                                  std::function<void()> onComplete);
    void ShowExit(bool won);
    void SetReChoose();
    void AdAddMoneyAni(float totalMoney, std::function<void()> onComplete, GirlJump* girlJump);

  protected:
    void Awake() override;
    void Start() override;

  private:
    // The order is completion, speed, streak, then cost. All four are floats, so the compiler
    // won't catch a swap, and the callback comes last here but first in ShowScore.
    engine::Routine ShowScoreCo(float completionScore, float speedScore, float streakScore, float cost,
                                std::function<void()> AfterScore);
    void Pay(float amount);
    void PlayStar(const char* clip);

    engine::Ref<LevelManager> _table;
};
