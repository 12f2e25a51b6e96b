/*
 * Plays the boat's departure, arrival and refusal animations by tweening the boat's canvas group,
 * its two wave images and the main character together. WavesToHide and WavesToShow are the entry
 * points: while SBFromBoat is set on SceneTransitor they hand over to TravelToHide and
 * TravelToShow, which also sail the boat and the character by a fixed offset. The hide and show
 * animations set their start values at once, run for two seconds and call back when the sequence
 * completes. Restore puts back what a departure changed and needs pos to hold the boat's resting
 * place.
 */
#include "mScript/Level/Boat.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "mScript/GamePlay/Character/MainCharacter.h"
#include "mScript/Level/AreaButtonManager.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"

Boat* Boat::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { Boat::ResetStatics(); }};

// The flag stays set through the departure and is cleared when the arrival completes, so both
// halves of the trip sail. Without a SceneTransitor the ordinary waves play.
bool FirstTrip() {
    SceneTransitor* t = SceneTransitor::Instance();
    return t != nullptr && t->SBFromBoat;
}
}  // namespace

void Boat::Awake() {
    Instance = this;
    if (!cg) cg = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

void Boat::OnDestroy() {
    // The check keeps a newer boat's pointer when an older boat is destroyed after the newer one
    // woke.
    if (Instance == this) Instance = nullptr;
}

void Boat::ResetStatics() {
    Instance = nullptr;
}

::MainCharacter* Boat::Character() const {
    return AreaManager::Instance ? AreaManager::Instance->MainCharacter.get() : nullptr;
}

// The sign of the local x scale tells which way the boat faces; a scale of exactly 0 counts as -1.
// With a scale of -1 the sail offset becomes (-100, -55).
float Boat::Direction() const {
    return transform()->localScale().x > 0.0f ? 1.0f : -1.0f;
}

void Boat::Alpha(engine::Image* image, float a) {
    if (image == nullptr) return;
    engine::Color c = image->color();
    c.a = a;
    image->SetColor(c);
}

void Boat::Alpha(float a) {
    if (cg) cg->SetAlpha(a);
}

void Boat::WavesToHide(std::function<void()> end) {
    if (FirstTrip()) {
        TravelToHide(std::move(end));
        return;
    }
    Alpha(1.0f);
    Alpha(wave0.get(), 0.0f);
    Alpha(wave1.get(), 0.0f);
    if (wave1) wave1->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    if (::MainCharacter* c = Character()) c->Fade(0.0f, 2.0f);
    auto seq = engine::Sequence::Create();
    seq.SetId(gameObject());
    if (wave0) seq.Append(engine::UITween::Fade(wave0.get(), 1.0f, 0.5f));
    if (wave1) {
        // Four yoyo loops of 0.5 s fill the 2 s of the boat's fade, and an even number of loops
        // brings the wave back to alpha 0.
        seq.Join(engine::UITween::Fade(wave1.get(), 1.0f, 0.5f).SetLoops(4, engine::LoopType::Yoyo));
        seq.Join(engine::Tween::Scale(wave1->transform(), 1.0f, 1.0f).SetLoops(2));
    }
    if (cg) seq.Join(engine::UITween::Fade(cg.get(), 0.0f, 2.0f).SetEase(engine::Ease::InOutQuart));
    seq.OnComplete(this, [end] {
        if (end) end();
    });
}

void Boat::TravelToHide(std::function<void()> end) {
    Alpha(1.0f);
    Alpha(wave0.get(), 0.0f);
    Alpha(wave1.get(), 0.0f);
    if (wave1) wave1->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    ::MainCharacter* c = Character();
    if (c) c->Fade(0.0f, 2.0f);
    const engine::Vector3 sail{kSailX * Direction(), kSailY, 0.0f};
    auto seq = engine::Sequence::Create();
    // The game object is the id by which Restore finds and kills this sequence.
    seq.SetId(gameObject());
    if (wave0) seq.Append(engine::UITween::Fade(wave0.get(), 1.0f, 0.5f));
    if (wave1) {
        seq.Join(engine::UITween::Fade(wave1.get(), 1.0f, 0.5f).SetLoops(4, engine::LoopType::Yoyo));
        seq.Join(engine::Tween::Scale(wave1->transform(), 1.0f, 1.0f).SetLoops(2));
    }
    if (cg) seq.Join(engine::UITween::Fade(cg.get(), 0.0f, 2.0f).SetEase(engine::Ease::InOutQuart));
    seq.Join(engine::Tween::LocalMove(transform(), transform()->localPosition() + sail, 2.0f));
    if (c) seq.Join(engine::Tween::LocalMove(c->transform(), c->transform()->localPosition() + sail, 2.0f));
    seq.OnComplete(this, [end] {
        if (end) end();
    });
}

void Boat::WavesToShow(std::function<void()> end) {
    if (FirstTrip()) {
        TravelToShow([end] {
            // The flag is cleared before end runs, so a trip started from that callback already
            // takes the ordinary waves.
            if (SceneTransitor* t = SceneTransitor::Instance()) t->SBFromBoat = false;
            if (end) end();
        });
        return;
    }
    Alpha(0.0f);
    Alpha(wave0.get(), 1.0f);
    Alpha(wave1.get(), 0.0f);
    if (wave1) wave1->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    if (::MainCharacter* c = Character()) {
        c->transform()->SetPosition(pos);
        c->Fade(1.0f, 2.0f);
    }
    auto seq = engine::Sequence::Create();
    seq.SetId(gameObject());
    if (wave1) {
        seq.Append(engine::UITween::Fade(wave1.get(), 1.0f, 0.5f).SetLoops(4, engine::LoopType::Yoyo));
        seq.Join(engine::Tween::Scale(wave1->transform(), 1.0f, 1.0f).SetLoops(2));
    }
    if (cg) seq.Join(engine::UITween::Fade(cg.get(), 1.0f, 2.0f).SetEase(engine::Ease::InOutQuart));
    // Starts at 1.5 s and lasts 0.5 s, so the wave is gone just as the 2 s fade-in ends.
    if (wave0) seq.Insert(1.5f, engine::UITween::Fade(wave0.get(), 0.0f, 0.5f));
    seq.OnComplete(this, [end] {
        if (end) end();
    });
}

void Boat::TravelToShow(std::function<void()> end) {
    Alpha(0.0f);
    Alpha(wave0.get(), 1.0f);
    Alpha(wave1.get(), 0.0f);
    if (wave1) wave1->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    const engine::Vector3 sail{kSailX * Direction(), kSailY, 0.0f};
    // The boat is first set back by the offset, then moved forward by the same amount to its old
    // place. Resting at (300, 40) and facing right, it starts at (200, 95) and ends at (300, 40).
    transform()->SetLocalPosition(transform()->localPosition() - sail);
    ::MainCharacter* c = Character();
    if (c) {
        // Must follow the boat's step back, so that the character starts at the same point. Its
        // own move adds the offset in its parent's space, so the two stay together only if both
        // parents have the same scale and rotation.
        c->transform()->SetPosition(transform()->position());
        c->Fade(1.0f, 3.0f);
    }
    auto seq = engine::Sequence::Create();
    seq.SetId(gameObject());
    if (wave1) {
        seq.Append(engine::UITween::Fade(wave1.get(), 1.0f, 0.5f).SetLoops(4, engine::LoopType::Yoyo));
        seq.Join(engine::Tween::Scale(wave1->transform(), 1.0f, 1.0f).SetLoops(2));
    }
    if (cg) seq.Join(engine::UITween::Fade(cg.get(), 1.0f, 2.0f).SetEase(engine::Ease::InOutQuart));
    seq.Join(engine::Tween::LocalMove(transform(), transform()->localPosition() + sail, 2.0f));
    if (c) seq.Join(engine::Tween::LocalMove(c->transform(), c->transform()->localPosition() + sail, 2.0f));
    if (wave0) seq.Insert(1.5f, engine::UITween::Fade(wave0.get(), 0.0f, 0.5f));
    seq.OnComplete(this, [end] {
        if (end) end();
    });
}

void Boat::Hide() {
    Alpha(0.0f);
}

void Boat::Fade(std::function<void()> callback) {
    // The blink returns to the alpha found here, so a call in the middle of a blink would return
    // to a half-faded value.
    const float was = cg ? cg->alpha() : 1.0f;
    auto seq = engine::Sequence::Create();
    seq.SetId(gameObject());
    if (cg) {
        seq.Append(engine::UITween::Fade(cg.get(), 0.5f, 0.2f));
        seq.Append(engine::UITween::Fade(cg.get(), was, 0.2f));
    } else {
        // Without a canvas group the callback still comes after the 0.4 s that the two fades would
        // take.
        seq.AppendInterval(0.4f);
    }
    seq.OnComplete(this, [callback] {
        if (callback) callback();
    });
}

void Boat::Restore() {
    ++_restored;
    // The kill comes before the resets below; a departure still running would otherwise go on
    // changing the same alphas, scale and position.
    engine::Tween::Kill(gameObject());
    Alpha(1.0f);
    Alpha(wave0.get(), 0.0f);
    Alpha(wave1.get(), 0.0f);
    if (wave1) wave1->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    AreaManager* controller = AreaManager::Instance;
    ::MainCharacter* c = Character();
    if (c != nullptr && controller != nullptr && controller->AreaButtonManager) {
        const auto& buttons = controller->AreaButtonManager->buttons;
        const int index = PlayerStatusData::Instance ? PlayerStatusData::Instance->PlayerClickLevelIndex : 0;
        if (!buttons.empty()) {
            // The clamp keeps a stale index on the island: with 12 buttons, 15 gives 11 and -1
            // gives 0. The empty check is needed first, because std::clamp is undefined when the
            // upper bound is below the lower.
            const int i = std::clamp(index, 0, static_cast<int>(buttons.size()) - 1);
            if (buttons[static_cast<std::size_t>(i)])
                c->transform()->SetPosition(buttons[static_cast<std::size_t>(i)]->transform()->position());
        }
        c->Fade(1.0f, 0.0f);
    }
    // TravelToHide moves the boat itself, so its place has to be reset as well as its alpha.
    transform()->SetPosition(pos);
}

VI_TEMPLATE_COMPONENT(Boat, f.Ref("wave0", &Boat::wave0); f.Ref("wave1", &Boat::wave1);
                      f.Ref("cg", &Boat::cg););
