/*
 * Runs a looping show of engine features. Awake makes five cards on the deck, Start begins a
 * routine that deals them every seven seconds, and each deal also replays the panel, timer bar,
 * scroll, particles and sound. The button restarts that routine, so a deal can begin while the
 * last one is still moving. Update separately measures the frame rate and draws it as a label.
 */
#include "DemoGallery.h"

#include <string>

#include "DemoCard.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Gui.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"

using namespace engine;

namespace {

const char* kSuits[] = {"heart", "spade", "diamond", "club", "heart"};
const int kRanks[] = {1, 12, 7, 13, 10};
// Awake indexes both tables above up to this count, so neither may have fewer entries.
constexpr int kCards = 5;

// Slots lie 1.75 units apart: card 0 at x -4.2, card 4 at x 2.8.
Vector3 Slot(int i) {
    return Vector3(-4.2f + 1.75f * i, 0.6f, 0);
}
const Vector3 kDeck(-7.2f, -3.6f, 0);

VI_TEMPLATE_COMPONENT(DemoGallery, f.Field("burst", &DemoGallery::burst);
                      f.Field("audio", &DemoGallery::audio); f.Field("panel", &DemoGallery::panel);
                      f.Field("scroll", &DemoGallery::scroll); f.Field("counter", &DemoGallery::counter);
                      f.Field("timer", &DemoGallery::timer); f.Method("OnButton", &DemoGallery::OnButton));

}  // namespace

void DemoGallery::Create() {
    Templates::Instantiate("Demo - Gallery");
}

void DemoGallery::Awake() {
    for (int i = 0; i < kCards; ++i) {
        GameObject* go = GameObject::Create("Card" + std::to_string(i));
        go->transform()->SetPosition(kDeck);
        go->transform()->SetLocalScale(Vector3(0.72f, 0.72f, 1));
        go->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
        auto* card = go->AddComponent<DemoCard>();
        // Ten sorting orders for each card keep its layers together: card 1 uses 10 and 11, card 2
        // uses 20 and 21, wholly above it.
        card->Build(kRanks[i], kSuits[i], i * 10);
        _cards.push_back(card);
    }
}

void DemoGallery::Start() {
    StartRoutine(DealLoop());
}

Routine DemoGallery::DealLoop() {
    while (true) {
        Deal();
        co_await Wait::Seconds(7.0f);
    }
}

void DemoGallery::Deal() {
    ++_deals;
    for (int i = 0; i < static_cast<int>(_cards.size()); ++i) {
        DemoCard* card = _cards[i].get();
        if (!card) continue;
        Transform* t = card->transform();
        // A press of the button can deal again in mid-flight; tweens left from the last deal would
        // pull against the new ones.
        Tween::Kill(t);
        t->SetPosition(kDeck);
        t->SetLocalEulerAngles(Vector3(0, 180, 0));
        float delay = 0.12f * i;
        Tween::Move(t, Slot(i), 0.55f).SetDelay(delay).SetEase(Ease::OutCubic);
        if (i == 2) {
            // Spins ten full turns on its way, face up at the end.
            Tween::Rotate(t, Vector3(0, 0, 3600), 2.2f, RotateMode::Beyond360)
                .SetDelay(delay)
                .SetEase(Ease::OutQuad);
            // Begins just after the spin: with card 2's delay of 0.24 the spin ends at 2.44 s and
            // this starts at 2.49 s.
            Tween::Rotate(t, Vector3(0, 0, 0), 0.01f).SetDelay(delay + 2.25f);
        } else if (i == 4) {
            // Stays tilted in 3D to show the projection.
            Tween::Rotate(t, Vector3(18, 28, 8), 0.7f).SetDelay(delay + 0.4f).SetEase(Ease::OutBack);
        } else {
            // The flip overlaps the flight: card 1 leaves at 0.12 s, starts turning at 0.57 s and
            // lands at 0.67 s.
            Tween::Rotate(t, Vector3(0, 0, 0), 0.45f).SetDelay(delay + 0.45f).SetEase(Ease::InOutQuad);
        }
    }
    if (UIPanel* p = panel.get()) {
        // Hidden first, so that Show has a closed panel to open on every deal.
        p->Hide(true);
        p->Show();
    }
    if (Image* img = timer.get()) {
        Tween::Kill(img);
        img->SetFillAmount(0);
        // Full at 6.5 s, half a second before the next deal.
        UITween::Fill(img, 1, 6.5f).SetEase(Ease::Linear);
    }
    if (ScrollRect* s = scroll.get()) s->SetVelocity(Vector2(0, 900));
    if (ParticleSystem* ps = burst.get()) ps->Play();
    if (AudioSource* a = audio.get()) a->PlayOneShot(AudioClips::Get("CardFly"));
}

void DemoGallery::OnButton() {
    if (AudioSource* a = audio.get()) a->PlayOneShot(AudioClips::Get("GetCoins"));
    // Without this the old loop would go on dealing beside the new one. The seven seconds count
    // again from the press.
    StopAllRoutines();
    StartRoutine(DealLoop());
}

void DemoGallery::Update() {
    _fpsTime += Time::unscaledDeltaTime();
    ++_fpsFrames;
    // Averages over at least half a second: 30 frames in 0.5 s give 60. Unscaled time keeps the
    // figure independent of the time scale.
    if (_fpsTime >= 0.5f) {
        _fps = _fpsFrames / _fpsTime;
        _fpsTime = 0;
        _fpsFrames = 0;
    }
    GuiStyle style;
    style.fontSize = 15;
    style.color = Color(1, 1, 1, 0.85f);
    Gui::Label(Rect(10, 8, 400, 20),
               Text::Format("{0} fps  vsync {1}  {2}x{3}", static_cast<int>(_fps + 0.5f),
                            QualitySettings::vSyncCount(), Screen::width(), Screen::height()),
               style);
}
