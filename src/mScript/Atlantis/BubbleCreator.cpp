/*
 * Emits small fading images at random intervals and recycles them through a stack. Update counts
 * time and calls Emit for a batch; Emit gets an image from Take, resets and places it, then starts
 * a tween whose completion callback pushes it back on the stack. Take makes a new object only when
 * the stack holds no live image.
 */
#include "mScript/Atlantis/BubbleCreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "engine/util/Random.h"

void BubbleCreator::Awake() {
    // The pool starts with one bubble, as the bar's own.
    if (bubblePool.empty())
        if (engine::Image* first = Take()) {
            // Kept hidden until Emit takes it and activates it again.
            first->gameObject()->SetActive(false);
            bubblePool.push(engine::Ref<engine::Image>(first));
        }
}

// Drops pooled references whose image is gone and returns the first live one, newest first. The
// result can be null when no object could be made or it carries no Image, so callers must check.
engine::Image* BubbleCreator::Take() {
    while (!bubblePool.empty()) {
        engine::Ref<engine::Image> ref = bubblePool.top();
        bubblePool.pop();
        if (ref) return ref.get();
    }
    engine::GameObject* go = engine::Templates::Instantiate(bubble, transform());
    if (go == nullptr) return nullptr;
    ++made;
    return go->GetComponent<engine::Image>();
}

void BubbleCreator::Update() {
    timer += engine::Time::deltaTime();
    if (timer < interval) return;
    // Time past the interval is dropped, so a long frame gives one batch at most. With an interval
    // of 1.0 and frames of 0.3, the batch comes on the fourth frame at 1.2 and the extra 0.2 is
    // lost. The interval starts at 0, so the first Update emits at once.
    timer = 0.0f;
    interval = engine::Random::Range(rateRange.x, rateRange.y);
    for (int i = 0; i < count; ++i)
        Emit();
}

void BubbleCreator::Emit() {
    engine::Image* image = Take();
    if (image == nullptr) return;
    engine::GameObject* go = image->gameObject();
    go->SetActive(true);
    // A reused bubble ended its last run transparent and at scale zero, so both colour and scale
    // must be restored or it would stay invisible.
    image->SetColor(engine::Color::white());
    engine::Transform* t = go->transform();
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    // With the default range the width is 0, so x is 0 and only y varies, between 0 and 40.
    const engine::Vector3 at{engine::Random::Range(range.x, range.x + range.z),
                             engine::Random::Range(range.y, range.y + range.w), 0.0f};
    t->SetLocalPosition(at);
    const float d = engine::Random::Range(timeRange.x, timeRange.y);
    const float size = engine::Random::Range(sizeRange.x, sizeRange.y);
    engine::Ref<engine::Image> ref(image);
    engine::Ref<BubbleCreator> self(this);
    engine::Sequence s = engine::Sequence::Create();
    // Move, scale and fade share the duration d, so they finish together before the bubble is
    // handed back.
    s.Append(engine::Tween::LocalMoveY(t, engine::Random::Range(yRange.x, yRange.y), d));
    s.Join(engine::Tween::Scale(t, size, d));
    s.Join(engine::UITween::Fade(image, 0.0f, d).SetEase(engine::Ease::InQuad));
    // The callback runs later, when the image or this component may be gone, so it captures Refs
    // and tests both. The bubble is hidden by zero scale and stays active while pooled.
    s.SetId("Bubble").SetTarget(this).OnComplete(this, [ref, self] {
        if (!ref) return;
        ref->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        if (self) self->bubblePool.push(ref);
    });
}

void BubbleCreator::OnDestroy() {
    // The id must match the one set in Emit, or the running tweens would not be found.
    engine::Tween::Kill("Bubble");
}

// Binds the tuning values to template field names; timer, interval, made and the pool remain
// run-time state.
VI_TEMPLATE_COMPONENT(BubbleCreator, f.Field("bubble", &BubbleCreator::bubble);
                      f.Field("range", &BubbleCreator::range);
                      f.Field("sizeRange", &BubbleCreator::sizeRange);
                      f.Field("yRange", &BubbleCreator::yRange);
                      f.Field("rateRange", &BubbleCreator::rateRange);
                      f.Field("timeRange", &BubbleCreator::timeRange);
                      f.Field("count", &BubbleCreator::count););
