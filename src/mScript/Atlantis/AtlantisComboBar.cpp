/*
 * Keeps the streak count, the progress toward the award and the pearls paid, and shows them as a
 * bar, a percent text and bubbles. Init comes first, as it sets the target and clears the counts.
 * A take goes through IncreaseCombo and its undo through DecreaseCombo, while StopCombo and
 * RevertCombo end a streak and bring it back by way of a stack. Changes to progress go through
 * UpdateBar, which moves the shown fill by tween and ends in BarDone, where the resting look is
 * chosen.
 */
#include "mScript/Atlantis/AtlantisComboBar.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "mScript/Atlantis/BubbleCreator.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/GamePlay/Effects/ComboEffectManager.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"

void AtlantisComboBar::Init(LevelManager* table, int target, int sprite) {
    levelManager = engine::Ref<LevelManager>(table);
    targetCount = target;
    TargetAward = sprite;
    comboCount = 0;
    progressCount = 0;
    while (!oldComboCount.empty())
        oldComboCount.pop();
    const std::size_t at = static_cast<std::size_t>(std::max(sprite, 0));
    if (targeIm && at < sprites.size()) targeIm->SetSprite(sprites[at]);
    if (targeSp && at < spritesC.size()) targeSp->SetSprite(spritesC[at]);
    if (x2Go) x2Go->SetActive(false);
    ShowFill(0.0f);
    // Progress is 0 here, so this holds only for a target of 0 or less: the bar then runs to full
    // and BarDone shows the award.
    if (Fill() > 0.0f) UpdateBar();
}

float AtlantisComboBar::Fill() const {
    if (targetCount <= 0) return 1.0f;
    return std::clamp(static_cast<float>(progressCount) / static_cast<float>(targetCount), 0.0f, 1.0f);
}

void AtlantisComboBar::IncreaseCombo(engine::Vector3 position) {
    const int c = comboCount;
    if (progressCount < targetCount) {
        // c is the streak before this take, so takes 1 to 3 add one step and the fourth is the
        // first to add two. Progress may pass the target by one, which Fill clamps.
        progressCount += c > 2 ? 2 : 1;
        UpdateBar();
    }
    const int n = c + 1;
    comboCount = n;
    if (n <= 2) {
        if (AudioManager* audio = AudioManager::Instance()) audio->Play("combo" + std::to_string(n));
        return;
    }
    // Streaks of 3 and 4 use effect 0, 5 to 9 use 1, and 10 upward use 2. The third take pays 1
    // pearl, the fourth 2.
    if (ComboEffectManager* effects = CEManager.get())
        effects->PlayComboEffect(std::min(n / 5, 2), n, position, n - 2);
    if (PlayerStatusData* status = PlayerStatusData::Instance) {
        const int before = status->CurrentPear;
        status->CurrentPear += n - 2;
        if (LevelManager* table = levelManager.get())
            if (LevelUIManager* ui = table->LvlUIManager.get()) ui->UpdatePeaelText(before);
    }
}

void AtlantisComboBar::DecreaseCombo() {
    if (comboCount >= 3)
        if (PlayerStatusData* status = PlayerStatusData::Instance) {
            const int before = status->CurrentPear;
            // Pearls spent since the take cannot push the total below 0.
            status->CurrentPear = std::max(0, status->CurrentPear - (comboCount - 2));
            if (LevelManager* table = levelManager.get())
                if (LevelUIManager* ui = table->LvlUIManager.get()) ui->UpdatePeaelText(before);
        }
    // The count drops before the step is chosen, so the test sees the value IncreaseCombo saw:
    // undoing take 4 tests 3 and removes two steps. A full bar keeps its progress.
    comboCount -= 1;
    if (progressCount < targetCount) {
        progressCount -= comboCount > 2 ? 2 : 1;
        UpdateBar();
    }
}

void AtlantisComboBar::StopCombo() {
    // A count of 0 is pushed too, so a later RevertCombo pops the entry of its own StopCombo.
    oldComboCount.push(comboCount);
    comboCount = 0;
    if (progressCount < targetCount) {
        if (x2Go) x2Go->SetActive(false);
        SlowBubbles(_shownFill);
    }
}

void AtlantisComboBar::RevertCombo() {
    if (oldComboCount.empty()) return;
    comboCount = oldComboCount.top();
    oldComboCount.pop();
    if (comboCount > 2 && progressCount < targetCount) {
        if (x2Go) x2Go->SetActive(true);
        FastBubbles(_shownFill);
    }
}

void AtlantisComboBar::SlowBubbles(float f) {
    if (BubbleCreator* bubbles = bubbleCreator.get()) {
        // At f 0 the range is 0.9 to 1.1, at f 1 it is 0.1 to 0.3. FastBubbles halves these
        // numbers and doubles the count.
        bubbles->rateRange = {1.0f - 0.8f * f - 0.1f, 1.0f - 0.8f * f + 0.1f};
        bubbles->count = 1;
    }
}

void AtlantisComboBar::FastBubbles(float f) {
    if (BubbleCreator* bubbles = bubbleCreator.get()) {
        bubbles->rateRange = {0.5f - 0.4f * f - 0.05f, 0.5f - 0.4f * f + 0.05f};
        bubbles->count = 2;
    }
}

void AtlantisComboBar::ShowFill(float fill) {
    _shownFill = fill;
    if (progressIm) progressIm->SetFillAmount(fill);
    if (progressTx) progressTx->SetText(std::to_string(static_cast<int>(std::lround(fill * 100.0f))) + "%");
    if (BubbleCreator* bubbles = bubbleCreator.get()) {
        bubbles->SetEnabled(fill > 0.0f);
        bubbles->range.z = fill * 360.0f;
    }
}

void AtlantisComboBar::UpdateBar() {
    // The old tween goes first, so two never write the fill together. The new one starts from the
    // fill now shown, not from the old goal.
    engine::Tween::Kill(this);
    engine::Ref<AtlantisComboBar> self(this);
    engine::Tween::To<float>([self] { return self ? self->_shownFill : 0.0f; },
                             [self](float v) {
                                 if (self) self->ShowFill(v);
                             },
                             Fill(), 0.5f)
        .SetId(this)
        .SetTarget(this)
        .OnComplete(this, [self] {
            if (self) self->BarDone();
        });
}

void AtlantisComboBar::BarDone() {
    if (targetCount <= 0 || progressCount >= targetCount) {
        if (BubbleCreator* bubbles = bubbleCreator.get()) bubbles->SetEnabled(false);
        if (progressTx) progressTx->gameObject()->SetActive(false);
        if (x2Go) x2Go->SetActive(false);
        if (engine::Animation* clip = targeAnimation.get()) {
            clip->gameObject()->SetActive(true);
            clip->Play();
        }
        engine::Transform* award =
            targeSp ? targeSp->transform() : (targeIm ? targeIm->transform() : nullptr);
        // The award pulse loops without end, so the id check keeps a second run from stacking
        // another on it.
        if (award != nullptr && !engine::Tween::IsTweening("AtlantisAward")) {
            engine::Tween::Scale(award, 1.2f, 1.5f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetDelay(1.0f)
                .SetId("AtlantisAward");
        }
        return;
    }
    // comboCount is read when the tween ends, so it already includes the take that started the
    // tween.
    if (comboCount > 2) {
        if (x2Go) x2Go->SetActive(true);
        FastBubbles(_shownFill);
    } else {
        if (x2Go) x2Go->SetActive(false);
        SlowBubbles(_shownFill);
    }
}

// levelManager, the counts and TargetAward are not bound by name; Init fills them.
VI_TEMPLATE_COMPONENT(AtlantisComboBar, f.Ref("progressIm", &AtlantisComboBar::progressIm);
                      f.Ref("progressTx", &AtlantisComboBar::progressTx);
                      f.Ref("targeIm", &AtlantisComboBar::targeIm);
                      f.Ref("targeSp", &AtlantisComboBar::targeSp);
                      f.Field("sprites", &AtlantisComboBar::sprites);
                      f.Field("spritesC", &AtlantisComboBar::spritesC);
                      f.Ref("targeAnimation", &AtlantisComboBar::targeAnimation);
                      f.Ref("x2Go", &AtlantisComboBar::x2Go);
                      f.Ref("bubbleCreator", &AtlantisComboBar::bubbleCreator);
                      f.Ref("CEManager", &AtlantisComboBar::CEManager););
