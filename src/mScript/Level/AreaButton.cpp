/*
 * Draws the state of one level button from its progress record and plays the reveal of newly won
 * stars. Numbers 1 to 3 select a star, its grey placeholder and its light through three small
 * lookups, so the drawing code can loop over them. UpdateUI sets the resting look at once, while
 * ShowStarAni builds a tween sequence for the stars in its bit mask.
 */
#include "mScript/Level/AreaButton.h"

#include <string>

#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/UITween.h"

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

void SetActive(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}

}  // namespace

// Any number outside 1..3 gives null, which SetActive and ShowStarAni both accept.
engine::Image* AreaButton::Star(int i) const {
    return i == 1 ? StarOne.get() : i == 2 ? StarTwo.get() : i == 3 ? StarThree.get() : nullptr;
}

engine::Image* AreaButton::Grey(int i) const {
    return i == 1   ? GreyImageOne.get()
           : i == 2 ? GreyImageTwo.get()
           : i == 3 ? GreyImageThree.get()
                    : nullptr;
}

engine::GameObject* AreaButton::Light(int i) const {
    return i == 1   ? StarLightOne.get()
           : i == 2 ? StarLightTwo.get()
           : i == 3 ? StarLightThree.get()
                    : nullptr;
}

void AreaButton::SetLevelText(int number) {
    if (LevelNumber) LevelNumber->SetText(std::to_string(number));
}

// A locked record just disables the button and leaves number and padlock as they are. No star is
// switched off here, so the call adds to what is already shown.
void AreaButton::UpdateUI(const LevelProgressionData& data) {
    if (data.Locked) {
        if (button) button->SetInteractable(false);
    } else {
        TurnOnClearImage();
        SetActive(LevelNumber.get(), true);
        SetActive(LockImage.get(), false);
    }
    // The second and third stars also depend on the level being finished: on time but unfinished
    // shows none.
    if (!data.Star.LevelFinished) return;
    TurnOnStar(1);
    if (data.Star.LevelOnTime) TurnOnStar(2);
    if (data.Star.LevelComboFinished) TurnOnStar(3);
}

void AreaButton::TurnOnClearImage() {
    if (button) button->SetInteractable(true);
    for (int i = 1; i <= 3; ++i)
        SetActive(Grey(i), true);
}

void AreaButton::TurnOnStar(int starIndex) {
    if (starIndex < 1 || starIndex > 3) return;
    SetActive(Grey(starIndex), false);
    SetActive(Star(starIndex), true);
}

// Each star fades in at double size for 0.2 s, shrinks to its own scale for 0.2 s, then its light
// comes on. With xxx = 5 (bits 1 and 4), star one starts at 0 s and star three at 0.5 s, because a
// skipped star takes no time.
engine::Routine AreaButton::ShowStarAni(int xxx) {
    auto seq = engine::Sequence::Create();
    float at = 0.0f;
    bool any = false;
    for (int i = 1; i <= 3; ++i) {
        if ((xxx & (1 << (i - 1))) == 0) continue;
        engine::Image* star = Star(i);
        SetActive(Grey(i), true);
        if (star == nullptr) continue;
        engine::Transform* t = star->transform();
        // The resting scale must be read before the star is doubled, since the shrink tween ends
        // on it.
        const engine::Vector3 rest = t->localScale();
        engine::Color c = star->color();
        c.a = 0.0f;
        star->SetColor(c);
        t->SetLocalScale(rest * 2.0f);
        star->gameObject()->SetActive(true);
        seq.Insert(at, engine::UITween::Fade(star, 1.0f, 0.2f));
        seq.Insert(at + 0.2f, engine::Tween::Scale(t, rest, 0.2f));
        engine::GameObject* light = Light(i);
        seq.InsertCallback(at + 0.4f, this, [light = engine::Ref<engine::GameObject>(light)] {
            if (light) light->SetActive(true);
        });
        at += 0.5f;
        any = true;
    }
    // With no star added, the empty sequence is dropped.
    if (!any) seq.Kill();
    co_return;
}

VI_TEMPLATE_COMPONENT(
    AreaButton, f.Ref("button", &AreaButton::button); f.Ref("GreyImageOne", &AreaButton::GreyImageOne);
    f.Ref("GreyImageTwo", &AreaButton::GreyImageTwo); f.Ref("GreyImageThree", &AreaButton::GreyImageThree);
    f.Ref("StarOne", &AreaButton::StarOne); f.Ref("StarTwo", &AreaButton::StarTwo);
    f.Ref("StarThree", &AreaButton::StarThree); f.Ref("StarLightOne", &AreaButton::StarLightOne);
    f.Ref("StarLightTwo", &AreaButton::StarLightTwo); f.Ref("StarLightThree", &AreaButton::StarLightThree);
    f.Ref("LevelNumber", &AreaButton::LevelNumber); f.Ref("LockImage", &AreaButton::LockImage););
