#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/GamePlay/Effects/ComboMarker.h"

class ComboEffectManager;
class CoinGenerator;
class PlayerMoneyManager;

// The streak of a normal level: every take pays coins that grow with the streak and fills a bar of
// three tiers; the third tier is the level's combo star. A stock turn breaks the streak.
// Master and Atlantis levels have their own counters: every operation here does nothing there.
class ComboCounter : public engine::Component {
  public:
    // A trail that flies from the bar to a tier's marker; its arrival runs the tier's step.
    struct Trail {
        engine::Ref<engine::Transform> Particle;
        std::vector<engine::Vector3> Path;
        float Duration = 0.6f;
    };

    int BaseCount = 1;
    int _acuumulatedCount = 0;
    int _currentComboCount = 0;
    int OldAccumulatedCount = 0;
    int OldCurrentComboCount = 0;
    int CountTier1 = 7;
    int CountTier2 = 15;
    int CountTier3 = 21;
    int currentStage = 0;
    std::array<bool, 3> _reachedStage{};
    bool _progressionLock = false;
    bool _comboFinished = false;
    std::array<float, 3> RewardTier{0.1f, 0.25f, 0.5f};
    float LevelCost = 0.0f;
    int Streak8CoinNum = 0;
    float TotalMoneyCount = 0.0f;
    bool Playing = false;
    engine::Ref<engine::Image> filler0, filler1, filler2;
    float fillTime = 0.5f;
    engine::Tween fillTween;
    std::vector<engine::Ref<ComboMarker>> ComboMarkers;
    std::vector<Trail> TrailParticles;
    engine::Ref<engine::UIPanel> ComboFnishBanner;
    engine::Ref<engine::Animation> animation;
    std::array<engine::Ref<engine::Text>, 3> dampingTexts;
    engine::Ref<engine::CanvasGroup> dampingTip;
    float tipTimer = 0.0f;
    engine::RoutineHandle Dampingcor;
    engine::Ref<ComboEffectManager> CEManager;
    engine::Ref<CoinGenerator> _coinGeneratorRef;
    engine::Ref<PlayerMoneyManager> _playerMoneyManagerRef;

    void IncreaseCombo(engine::Vector3 position, bool bonus);
    void DecreaseCombo();
    void StopCombo();
    void RevertCombo();
    void DoubleBaseCount();
    void SetLevelCostAndMaxComboMoney(float amount);
    bool ComboFinished() const;
    void DampingClick();

    int AccumalatedCount() const { return _acuumulatedCount; }
    void SetAccumalatedCount(int value);
    int CurrentComboComboCount() const { return _currentComboCount; }
    void SetCurrentComboComboCount(int value);
    // 0..1 over the three segments.
    float FillCount() const;
    void SetFillCount(float v);
    bool DrainRunning() const { return Dampingcor.isRunning(); }
    // The bar's value for a bar count.
    float BarValue(int count) const;

    // Coins of one take at streak n, before a bonus card's share.
    static int TakeCoins(int n, float levelCost, int levelIndex, int& streak8CoinNum);

  protected:
    void Start() override;

  private:
    bool OtherMode() const;
    void UpdateCounterImageAndStage();
    void ResetCombo();
    void StartTrail(int tier);
    void TierStep(int tier);
    void PayTier(int tier, bool showText);
    void StartDamping(int target, int filler, int dampingTextsIndex);
    void StopDamping();
    void ShowTip();
    engine::Image* Filler(int index) const;
    engine::Routine StarRoutine();
    engine::Routine Damping(int target, int filler, int dampingTextsIndex);
    engine::Routine TipFade();
    engine::Routine HideMarkLater(int tier);

    std::array<bool, 3> _trailRunning{};
    engine::Tween _dampingFade;
    int _dampingFiller = -1;
    engine::RoutineHandle _tipRoutine;
};
