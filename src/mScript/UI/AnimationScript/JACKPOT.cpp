/*
 * Show pulls the lever and, at its lowest point, starts the Reel routine. Reel rolls two labels in
 * turn through the window: Label writes the text of the incoming one and Place positions both.
 * When the last label rests, Reel runs the actions that Show stored.
 */
#include "mScript/UI/AnimationScript/JACKPOT.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "engine/util/Random.h"

void JACKPOT::Show(int m, std::function<void()> done) {
    multiple = m;
    // Actions pile up: if Show interrupts a running reel, the earlier caller's action still runs
    // when the new reel ends.
    if (done) aniOver.push_back(std::move(done));
    if (_reel) StopRoutine(_reel);
    _running = true;
    if (engine::RectTransform* l = multiples[1].get()) {
        if (auto* t = l->GetComponent<engine::Text>()) t->SetText("x 10");
        l->SetAnchoredPosition({0.0f, kRest});
    }
    if (engine::RectTransform* l = multiples[0].get()) l->SetAnchoredPosition({0.0f, kTop});
    engine::RectTransform* bar = rockerBar.get();
    engine::RectTransform* ball = rockerBall.get();
    if (bar) bar->SetLocalScale(engine::Vector3::one());
    if (ball) ball->SetAnchoredPosition({ball->anchoredPosition().x, 93.0f});
    const float half = rockerAnitime / 2.0f;
    engine::Sequence lever = engine::Sequence::Create();
    lever.SetTarget(this);
    if (bar) lever.Append(engine::Tween::ScaleY(bar, 0.3f, half));
    if (ball) lever.Join(engine::UITween::AnchorPosY(ball, 25.0f, half));
    // Sits between the two halves of the pull, so with rockerAnitime 0.4 the reel starts after 0.2
    // seconds.
    lever.AppendCallback(this, [this] { _reel = StartRoutine(Reel()); });
    if (bar) lever.Append(engine::Tween::ScaleY(bar, 1.0f, half));
    if (ball) lever.Join(engine::UITween::AnchorPosY(ball, 93.0f, half));
}

void JACKPOT::Label(int k) {
    engine::RectTransform* incoming = multiples[static_cast<std::size_t>(k % 2)].get();
    if (incoming == nullptr) return;
    // Labels before the last are random filler; the last one carries the real multiplier.
    const int value = k == turntableLoopTimes - 1 ? multiple : engine::Random::Range(1, 11);
    if (auto* t = incoming->GetComponent<engine::Text>()) t->SetText("x " + std::to_string(value));
}

void JACKPOT::Place(int k, float p) {
    // The incoming label goes from 131 to 4 while the outgoing one goes from 4 to -123. The clamp
    // stops a long frame from pushing either past its place.
    const float step = kTravel * std::clamp(p, 0.0f, 1.0f);
    if (engine::RectTransform* in = multiples[static_cast<std::size_t>(k % 2)].get())
        in->SetAnchoredPosition({0.0f, kTop - step});
    if (engine::RectTransform* out = multiples[static_cast<std::size_t>((k + 1) % 2)].get())
        out->SetAnchoredPosition({0.0f, kRest - step});
}

engine::Routine JACKPOT::Reel() {
    const int loops = std::max(turntableLoopTimes, 1);
    const float slow = std::max(turntableAniSlowDownTimes, 1e-3f);
    // Slowing evenly to zero covers half the distance of full speed, hence the halved slow time.
    // With the defaults, (3 - 0.5) / 20 gives 0.125 seconds a label, or 8 labels a second: 16 in
    // the first 2 seconds and about 4 in the last.
    float t1 = (turntableAniTimes - turntableAniSlowDownTimes / 2.0f) / static_cast<float>(loops);
    if (!(t1 > 0.0f)) t1 = 1e-3f;
    const float full = 1.0f / t1;
    float speed = full;
    bool slowing = false;
    int k = 0;
    float p = 0.0f;
    Label(0);
    Place(0, 0.0f);
    while (k < loops) {
        const float dt = engine::Time::deltaTime();
        if (slowing) {
            speed = std::max(speed - full * dt / slow, full * kSpeedFloor);
        } else if ((1.0f / speed) * (p + static_cast<float>(k)) >=
                   turntableAniTimes - turntableAniSlowDownTimes) {
            slowing = true;
        }
        p += dt * speed;
        Place(k, p);
        co_await engine::Wait::Frame();
        // A long frame can pass several labels: p = 2.3 advances k by two and keeps 0.3.
        while (p >= 1.0f && k < loops) {
            p -= 1.0f;
            ++k;
            if (k < loops) {
                Label(k);
                Place(k, p);
            }
        }
    }
    // However the frames fell, the multiplier ends at rest in the window.
    Place(loops - 1, 1.0f);
    co_await engine::Wait::Seconds(0.2f);
    _running = false;
    std::vector<std::function<void()>> done;
    // The list is emptied before the calls, so an action may store a new one without disturbing
    // this loop.
    done.swap(aniOver);
    for (auto& fn : done)
        fn();
}

VI_TEMPLATE_COMPONENT(JACKPOT, f.Field("turntableAniTimes", &JACKPOT::turntableAniTimes);
                      f.Field("turntableAniSlowDownTimes", &JACKPOT::turntableAniSlowDownTimes);
                      f.Field("turntableLoopTimes", &JACKPOT::turntableLoopTimes);
                      f.Field("multiples", &JACKPOT::multiples); f.Ref("rockerBall", &JACKPOT::rockerBall);
                      f.Ref("rockerBar", &JACKPOT::rockerBar);
                      f.Field("rockerAnitime", &JACKPOT::rockerAnitime););
