/*
 * Counts the player's combo, fills a three-part bar from it and pays coins for steps and tiers.
 * Two counts move together: _acuumulatedCount drives the bar and _currentComboCount is the
 * unbroken streak that sets the coins. IncreaseCombo raises both, and UpdateCounterImageAndStage
 * animates the bar and starts the reward of a tier just reached. Breaking the streak zeroes it,
 * but the bar falls only to the last tier, at once or through the timed Damping routine. Master
 * and Atlantis levels are excluded by OtherMode.
 */
#include "mScript/GamePlay/MainGamePlay/ComboCounter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/UITween.h"
#include "engine/util/Log.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/GamePlay/CoinScripts/CoinGenerator.h"
#include "mScript/GamePlay/Effects/ComboEffectManager.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"

namespace {

// The shares of the bar covered by the three filler images. They add up to 1, and their running
// sums 0.37 and 0.735 must match the tier values in BarValue.
constexpr float kSegment0 = 0.37f, kSegment1 = 0.365f, kSegment2 = 0.265f;

void Play(const std::string& sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(sound);
}

const LevelInfo* CurrentLevel() {
    SceneTransitor* transitor = SceneTransitor::Instance();
    return transitor ? transitor->CurrentLevelInfo : nullptr;
}

}  // namespace

// The public counting methods test this first, so on these levels they return without changing
// counts or money.
bool ComboCounter::OtherMode() const {
    if (PlayerStatusData::Instance != nullptr && PlayerStatusData::Instance->isMasterLevel) return true;
    SceneTransitor* transitor = SceneTransitor::Instance();
    return transitor != nullptr && transitor->isAtlantisLevel;
}

void ComboCounter::Start() {
    if (OtherMode()) return;
    TotalMoneyCount = 0.0f;
    BaseCount = 1;
    _reachedStage = {};
    // The old counts are saved before the zeroing below, since RevertCombo swaps with them.
    OldAccumulatedCount = _acuumulatedCount;
    OldCurrentComboCount = _currentComboCount;
    _acuumulatedCount = 0;
    _currentComboCount = 0;
    StopDamping();
    currentStage = 0;
    _playerMoneyManagerRef = engine::Ref<PlayerMoneyManager>(PlayerMoneyManager::Instance());
    if (!_coinGeneratorRef)
        _coinGeneratorRef = engine::Ref<CoinGenerator>(engine::GameObject::FindObjectOfType<CoinGenerator>());
    // Each trail flies from the bar to its tier's marker.
    for (std::size_t i = 0; i < TrailParticles.size() && i < ComboMarkers.size(); ++i) {
        Trail& trail = TrailParticles[i];
        if (!ComboMarkers[i]) continue;
        // An empty path gets a start point 60 above the bar, and a path with one point gets room
        // for an end. The last point is then overwritten with the marker's place, so the trail
        // ends there even if the marker has moved.
        if (trail.Path.empty())
            trail.Path.push_back(transform()->position() + engine::Vector3(0.0f, 60.0f, 0.0f));
        if (trail.Path.size() < 2) trail.Path.emplace_back();
        trail.Path.back() = ComboMarkers[i]->transform()->position();
    }
}

// Stores the cost that scales the step coins, the bonus and the tier rewards, so it must be set
// before the first combo.
void ComboCounter::SetLevelCostAndMaxComboMoney(float amount) {
    if (OtherMode()) return;
    LevelCost = amount;
}

bool ComboCounter::ComboFinished() const {
    return !OtherMode() && _comboFinished;
}

// Changes the count without redrawing the bar. A running drain is stopped because its target
// belonged to the old count.
void ComboCounter::SetAccumalatedCount(int value) {
    OldAccumulatedCount = _acuumulatedCount;
    _acuumulatedCount = value;
    StopDamping();
}

void ComboCounter::SetCurrentComboComboCount(int value) {
    OldCurrentComboCount = _currentComboCount;
    _currentComboCount = value;
}

// Any other index gives null, which StopDamping relies on when it passes -1 for no segment.
engine::Image* ComboCounter::Filler(int index) const {
    switch (index) {
        case 0:
            return filler0.get();
        case 1:
            return filler1.get();
        case 2:
            return filler2.get();
        default:
            return nullptr;
    }
}

// Reads the bar back from the three images, so a new tween starts where the last one stood. Full,
// half and empty segments give 0.37 + 0.1825 = 0.5525.
float ComboCounter::FillCount() const {
    auto fill = [this](int i) {
        engine::Image* f = Filler(i);
        return f ? f->fillAmount() : 0.0f;
    };
    return kSegment0 * fill(0) + kSegment1 * fill(1) + kSegment2 * fill(2);
}

// The inverse of FillCount: segments fill in order, so 0.5525 fills the first, half fills the
// second and empties the third.
void ComboCounter::SetFillCount(float v) {
    float f0 = 0.0f, f1 = 0.0f, f2 = 0.0f;
    if (v <= kSegment0) {
        f0 = v / kSegment0;
    } else if (v <= kSegment0 + kSegment1) {
        f0 = 1.0f;
        f1 = (v - kSegment0) / kSegment1;
    } else {
        f0 = f1 = 1.0f;
        f2 = (v - kSegment0 - kSegment1) / kSegment2;
    }
    if (auto* f = Filler(0)) f->SetFillAmount(f0);
    if (auto* f = Filler(1)) f->SetFillAmount(f1);
    if (auto* f = Filler(2)) f->SetFillAmount(f2);
}

// Maps a count to a bar position. The step sizes are fixed and do not follow the tier counts: with
// CountTier1 at 7, a count of 6 gives 0.336 and 7 gives 0.37, but with CountTier1 at 8, a count of
// 7 would give 0.392 and the bar would slip back on reaching the tier. Change the steps along with
// the tiers.
float ComboCounter::BarValue(int b) const {
    if (b < CountTier1) return static_cast<float>(b) * 0.056f;
    if (b == CountTier1) return 0.37f;
    if (b < CountTier2) return 0.37f + static_cast<float>(b - CountTier1) * 0.046f;
    if (b == CountTier2) return 0.735f;
    if (b < CountTier3) return 0.735f + static_cast<float>(b - CountTier2) * 0.045f;
    return 1.0f;
}

// Gives the coins for the n-th step of a streak, at least 1. Up to level 10 the step number itself
// is paid. Later, cost 500 at n = 4 gives 1.0 * 2.5^0.5 = 1.58, rounded up to 2.
int ComboCounter::TakeCoins(int n, float levelCost, int levelIndex, int& streak8CoinNum) {
    const float c = levelCost;
    int m = 0;
    if (levelIndex <= 10) {
        m = n;
    } else if (c < 1000.0f || n <= 8) {
        const float k = c < 200.0f ? 0.008f : 0.002f;
        m = static_cast<int>(std::ceil((c * k) * std::pow(2.5f, static_cast<float>(n) / 8.0f)));
        // The coins of step 8 are the base for longer streaks on costly levels, so the caller must
        // keep this value between calls. A streak that jumps over 8 uses whatever was stored last.
        if (n == 8) streak8CoinNum = m;
    } else if (c >= 3000.0f && n >= 14) {
        // From step 14 on the costliest levels grow by one coin a step instead of two. At cost
        // 3100 step 8 pays 16, step 13 pays 16 + 26 - 16 = 26 and step 14 pays 16 + 14 - 3 = 27.
        m = streak8CoinNum + n - 3;
    } else {
        m = streak8CoinNum + 2 * n - 16;
    }
    return m < 1 ? 1 : m;
}

// Adds one step to the bar and the streak, then pays for it. The streak goes on paying after the
// bar is frozen.
void ComboCounter::IncreaseCombo(engine::Vector3 position, bool bonus) {
    if (OtherMode()) return;
    // Stage 3 is set by ResetCombo when a streak breaks with the bar full; from then on the bar
    // stays as it is.
    if (currentStage != 3) {
        OldAccumulatedCount = _acuumulatedCount;
        _acuumulatedCount += BaseCount;
        StopDamping();
        UpdateCounterImageAndStage();
    }
    OldCurrentComboCount = _currentComboCount;
    _currentComboCount += BaseCount;
    const int n = _currentComboCount;
    DUtility::Events::DailyTaskEvent::Trigger(DailyTaskEventType::CompleteCombos, 1, n);
    if (PlayerStatusData* status = PlayerStatusData::Instance) {
        if (n > status->MaxStreakLength && status->CurrentFinishedLevelIndex > 10)
            status->MaxStreakLength = n;
    }
    // Picks the effect by streak length: 1 to 4 give 0, 5 to 9 give 1, and 10 or more give 2.
    const int tier = std::min(n / 5, 2);
    const LevelInfo* level = CurrentLevel();
    int m = TakeCoins(n, LevelCost, level ? level->levelIndex : 0, Streak8CoinNum);
    if (bonus) {
        Play("GetCoins");
        // The bonus adds half the level cost, rounded up: at cost 500, a step worth 2 coins pays
        // 252.
        m += static_cast<int>(std::ceil(LevelCost * 0.5f));
    }
    TotalMoneyCount += static_cast<float>(m);
    if (CEManager) CEManager->PlayComboEffect(tier, n, position, m);
    if (_playerMoneyManagerRef) _playerMoneyManagerRef->AddMoney(static_cast<float>(m));
}

// Moves the bar towards the current count and starts at most one tier reward per call. A count
// that has passed two tiers gets the second when the first finishes and calls this again.
void ComboCounter::UpdateCounterImageAndStage() {
    const int b = _acuumulatedCount;
    // While a tier reward plays, the bar is left alone and only the count moves on. The tween
    // starts before the lock is set below, so the bar still runs up to the tier itself.
    if (!_progressionLock) {
        fillTween.Kill();
        fillTween = engine::Tween::To<float>([this] { return FillCount(); },
                                             [this](float v) { SetFillCount(v); }, BarValue(b), fillTime)
                        .SetTarget(this);
    }
    if (b >= CountTier1 && !_reachedStage[0]) {
        _progressionLock = true;
        StartTrail(0);
    } else if (b >= CountTier2 && !_reachedStage[1]) {
        _progressionLock = true;
        StartTrail(1);
    } else if (b >= CountTier3 && !_reachedStage[2]) {
        // This tier is marked at once, unlike the first two, because its routine has no running
        // flag to stop a second start.
        _reachedStage[2] = true;
        _progressionLock = true;
        _comboFinished = true;
        StartRoutine(StarRoutine());
    }
}

void ComboCounter::StartTrail(int tier) {
    // A tier pays once: its trail is not started again while it flies.
    if (_trailRunning[static_cast<std::size_t>(tier)]) return;
    _trailRunning[static_cast<std::size_t>(tier)] = true;
    Trail* trail = tier < static_cast<int>(TrailParticles.size())
                       ? &TrailParticles[static_cast<std::size_t>(tier)]
                       : nullptr;
    engine::Transform* particle = trail ? trail->Particle.get() : nullptr;
    // With no particle or no path the flight is skipped and the tier's reward follows directly.
    if (particle == nullptr || trail->Path.empty()) {
        TierStep(tier);
        return;
    }
    particle->gameObject()->SetActive(true);
    engine::Tween::Path(particle, trail->Path, trail->Duration, engine::PathType::Curved)
        .OnComplete(this, [this, tier] {
            if (engine::Transform* p = TrailParticles[static_cast<std::size_t>(tier)].Particle.get())
                p->gameObject()->SetActive(false);
            TierStep(tier);
        });
}

void ComboCounter::TierStep(int tier) {
    // The last trail's arrival does nothing: the third tier goes through the star routine.
    if (tier >= 2) return;
    // The reward runs after the marker has shown, or straight away when the tier has no marker.
    auto after = [this, tier] {
        _trailRunning[static_cast<std::size_t>(tier)] = false;
        Play("Star" + std::to_string(tier + 1));
        if (!_coinGeneratorRef) return;
        // The tier must be marked and the lock released before the update that follows. Otherwise
        // that update would start the same trail again, or leave the bar behind the count gained
        // during the flight.
        _reachedStage[static_cast<std::size_t>(tier)] = true;
        _progressionLock = false;
        UpdateCounterImageAndStage();
        if (CEManager) CEManager->PlayCoinBlast(tier);
        StartRoutine(HideMarkLater(tier));
        PayTier(tier, true);
    };
    ComboMarker* marker = tier < static_cast<int>(ComboMarkers.size())
                              ? ComboMarkers[static_cast<std::size_t>(tier)].get()
                              : nullptr;
    if (marker != nullptr) {
        marker->Show(after, false);
    } else {
        after();
    }
}

// The reward is the tier's share of the level cost with the fraction dropped: a share of 0.5 at
// cost 325 pays 162. Without a money manager the total is left unchanged too.
void ComboCounter::PayTier(int tier, bool showText) {
    const int a = static_cast<int>(RewardTier[static_cast<std::size_t>(tier)] * LevelCost);
    if (!_playerMoneyManagerRef) {
        engine::Log::Info("no player money manager ref");
        return;
    }
    _playerMoneyManagerRef->AddMoney(static_cast<float>(a));
    TotalMoneyCount += static_cast<float>(a);
    if (showText && CEManager) CEManager->PlaySpecialEffect(a);
}

engine::Routine ComboCounter::StarRoutine() {
    Playing = true;
    if (engine::Animation* a = animation.get()) {
        a->gameObject()->SetActive(true);
        a->Play();
    }
    co_await engine::Wait::Seconds(1.0f);
    const LevelInfo* level = CurrentLevel();
    const bool earlyTutorial = level != nullptr && level->TutorialLevel && level->levelIndex <= 2;
    if (!earlyTutorial && ComboFnishBanner) ComboFnishBanner->Show();
    Play("Stage3");
    co_await engine::Wait::Seconds(0.5f);
    Play("Star3");
    if (_coinGeneratorRef) {
        // The lock goes first so that the update can move the bar to full; the tier is already
        // marked, so this does not start the routine again.
        _progressionLock = false;
        UpdateCounterImageAndStage();
        _coinGeneratorRef->GenerateCoin(2, engine::Vector3(0, 0, 0), 6.0f, false);
        PayTier(2, false);
    }
    co_await engine::Wait::Seconds(1.0f);
    Playing = false;
}

void ComboCounter::StopCombo() {
    if (OtherMode()) return;
    ResetCombo();
    UpdateCounterImageAndStage();
}

// Ends the streak and lowers the bar towards the last tier reached, never below it. Up to two
// counts above that floor are lost at once; from three up, one is lost and the rest drain over
// time. With floor 0, a count of 2 falls to 0, while 5 falls to 4 and drains.
void ComboCounter::ResetCombo() {
    const int b = _acuumulatedCount;
    const int streak = _currentComboCount;
    _currentComboCount = 0;
    // Read before anything stops the drain. A second break during a drain drops the bar straight
    // to the floor.
    const bool draining = DrainRunning();
    if (b < CountTier1) {
        if (b < 3 || draining) {
            currentStage = 0;
            _acuumulatedCount = 0;
            StopDamping();
        } else {
            _acuumulatedCount = b - 1;
            StartDamping(0, 0, 0);
        }
    } else if (b < CountTier2) {
        if (b < CountTier1 + 3 || draining) {
            currentStage = 1;
            _acuumulatedCount = CountTier1;
            StopDamping();
        } else {
            _acuumulatedCount = b - 1;
            StartDamping(CountTier1, 1, 1);
        }
    } else if (b >= CountTier3) {
        // A full bar keeps its count, and this stage stops IncreaseCombo from adding to it.
        currentStage = 3;
    } else {
        if (b < CountTier2 + 3 || draining) {
            currentStage = 2;
            _acuumulatedCount = CountTier2;
            StopDamping();
        } else {
            _acuumulatedCount = b - 1;
            StartDamping(CountTier2, 2, 2);
        }
    }
    // The counts from before the break are kept so that RevertCombo can bring them back.
    OldAccumulatedCount = b;
    OldCurrentComboCount = streak;
}

// The earlier drain is stopped first, so two routines never lower the count together.
void ComboCounter::StartDamping(int target, int filler, int dampingTextsIndex) {
    StopDamping();
    Dampingcor = StartRoutine(Damping(target, filler, dampingTextsIndex));
}

// Lowers the count by one for each second the level timer runs, until it meets the target. The
// blinking segment and the label show the drain meanwhile. The tip appears by itself on the first,
// still unwon try of a level, while fewer than 20 levels are finished.
engine::Routine ComboCounter::Damping(int target, int filler, int dampingTextsIndex) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status != nullptr && status->CurrentFinishedLevelIndex < 20) {
        if (PersistentData* progress = PersistentData::Instance()) {
            const LevelProgressionData& record = progress->GetCurrentLevelProgression();
            if (record.TryingTimes == 1 && record.WinningTimes == 0) ShowTip();
        }
    }
    engine::Ref<InGameTimer> timer(engine::GameObject::FindObjectOfType<InGameTimer>());
    // Remembered so that StopDamping can restore the segment that blinks.
    _dampingFiller = filler;
    if (engine::Image* segment = Filler(filler))
        _dampingFade = engine::UITween::Fade(segment, 0.5f, 0.5f)
                           .SetLoops(-1, engine::LoopType::Yoyo)
                           .SetEase(engine::Ease::Linear)
                           .SetId("Damping");
    float t = 0.0f;
    engine::Text* label = dampingTexts[static_cast<std::size_t>(dampingTextsIndex)].get();
    if (label != nullptr) {
        // The label shows the counts left above the target, which equals the seconds left: count 4
        // with target 0 reads 4s.
        label->SetText(std::to_string(_acuumulatedCount - target) + "s");
        label->gameObject()->SetActive(true);
    }
    while (true) {
        if (_acuumulatedCount <= target) {
            StopDamping();
            co_return;
        }
        // Time is gathered only while the level timer counts, so the drain waits during pauses of
        // that timer.
        if (timer && timer->Counting()) t += engine::Time::deltaTime();
        co_await engine::Wait::Frame();
        if (t >= 1.0f) {
            --_acuumulatedCount;
            UpdateCounterImageAndStage();
            // One second is subtracted instead of clearing the sum, so the part of a frame beyond
            // it carries over to the next count.
            t -= 1.0f;
            if (engine::Text* l = dampingTexts[static_cast<std::size_t>(dampingTextsIndex)].get())
                l->SetText(std::to_string(_acuumulatedCount - target) + "s");
        }
    }
}

// May be called with no drain running: each part checks its own state first.
void ComboCounter::StopDamping() {
    if (Dampingcor.isRunning()) StopRoutine(Dampingcor);
    Dampingcor = {};
    if (_dampingFade.IsActive()) _dampingFade.Kill();
    if (engine::Image* segment = Filler(_dampingFiller)) {
        engine::Color c = segment->color();
        // The fade can be killed halfway through a blink, so the segment is made opaque again.
        c.a = 1.0f;
        segment->SetColor(c);
    }
    _dampingFiller = -1;
    for (const auto& label : dampingTexts)
        if (label) label->gameObject()->SetActive(false);
}

void ComboCounter::ShowTip() {
    tipTimer = 3.0f;
    engine::CanvasGroup* tip = dampingTip.get();
    if (tip == nullptr) return;
    tip->gameObject()->SetActive(true);
    // A tip still visible has a fade running that reads tipTimer, so resetting the timer is enough
    // to prolong it. A new routine is needed only from alpha zero.
    if (tip->alpha() <= 0.0f) _tipRoutine = StartRoutine(TipFade());
}

engine::Routine ComboCounter::HideMarkLater(int tier) {
    co_await engine::Wait::Seconds(1.0f);
    if (tier < static_cast<int>(ComboMarkers.size()))
        if (ComboMarker* marker = ComboMarkers[static_cast<std::size_t>(tier)].get())
            if (marker->MarkImage) marker->MarkImage->gameObject()->SetActive(false);
}

// The seconds left serve as the alpha: above 1 for the first two seconds, then falling to zero
// over the last. The final zero matters, because ShowTip starts a new fade only when alpha is not
// above zero.
engine::Routine ComboCounter::TipFade() {
    while (tipTimer > 0.0f) {
        tipTimer -= engine::Time::deltaTime();
        if (engine::CanvasGroup* tip = dampingTip.get()) tip->SetAlpha(tipTimer);
        co_await engine::Wait::Frame();
    }
    if (engine::CanvasGroup* tip = dampingTip.get()) tip->SetAlpha(0.0f);
}

void ComboCounter::DampingClick() {
    if (DrainRunning()) ShowTip();
}

// Takes one step back from both counts, but not the coins paid for it. A count standing exactly on
// a tier is kept, and the streak with it.
void ComboCounter::DecreaseCombo() {
    if (OtherMode()) return;
    const int b = _acuumulatedCount;
    if (b == CountTier1 || b == CountTier2 || b == CountTier3) return;
    OldAccumulatedCount = b;
    _acuumulatedCount -= BaseCount;
    StopDamping();
    OldCurrentComboCount = _currentComboCount;
    _currentComboCount -= BaseCount;
    UpdateCounterImageAndStage();
}

// Swaps the current and saved counts, so a second call undoes the first. A saved count exactly on
// a tier is refused and nothing changes. Coins are not touched.
void ComboCounter::RevertCombo() {
    if (OtherMode()) return;
    const int old = OldAccumulatedCount;
    if (old == CountTier1 || old == CountTier2 || old == CountTier3) return;
    std::swap(_acuumulatedCount, OldAccumulatedCount);
    StopDamping();
    std::swap(_currentComboCount, OldCurrentComboCount);
    UpdateCounterImageAndStage();
}

// Doubles how far one combo moves the bar and the streak; repeated calls give 2, 4, 8 until Start
// sets it back to 1.
void ComboCounter::DoubleBaseCount() {
    if (OtherMode()) return;
    BaseCount *= 2;
}

// Path is not loaded from the template here; Start completes it from the positions of the bar and
// the markers.
VI_TEMPLATE_RECORD(ComboCounter::Trail, f.Field("Particle", &ComboCounter::Trail::Particle);
                   f.Field("Duration", &ComboCounter::Trail::Duration););
// The coin generator and the money manager are not listed, since Start looks them up when the
// level begins.
VI_TEMPLATE_COMPONENT(
    ComboCounter, f.Field("CountTier1", &ComboCounter::CountTier1);
    f.Field("CountTier2", &ComboCounter::CountTier2); f.Field("CountTier3", &ComboCounter::CountTier3);
    f.Field("RewardTier", &ComboCounter::RewardTier); f.Field("fillTime", &ComboCounter::fillTime);
    f.Ref("filler0", &ComboCounter::filler0); f.Ref("filler1", &ComboCounter::filler1);
    f.Ref("filler2", &ComboCounter::filler2); f.Field("ComboMarkers", &ComboCounter::ComboMarkers);
    f.Field("TrailParticles", &ComboCounter::TrailParticles);
    f.Ref("ComboFnishBanner", &ComboCounter::ComboFnishBanner); f.Ref("animation", &ComboCounter::animation);
    f.Field("dampingTexts", &ComboCounter::dampingTexts); f.Ref("dampingTip", &ComboCounter::dampingTip);
    f.Ref("CEManager", &ComboCounter::CEManager); f.Method("DampingClick", &ComboCounter::DampingClick););
