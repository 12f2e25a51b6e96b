/*
 * Moves its rect by speed times frame time, so the drift doesn't depend on the frame rate.
 */
#include "mScript/UI/AnimationScript/CloudAnimation.h"

#include "engine/core/Time.h"
#include "engine/template/TemplateFields.h"

void CloudAnimation::Awake() {
    rt = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
}

void CloudAnimation::Update() {
    if (!rt) return;
    engine::Vector2 p = rt->anchoredPosition();
    p.x += speed * engine::Time::deltaTime();
    // The overshoot is dropped: with end 500, a cloud at 503 goes exactly to start.
    if (p.x > end) p.x = start;
    rt->SetAnchoredPosition(p);
}

VI_TEMPLATE_COMPONENT(CloudAnimation, f.Field("start", &CloudAnimation::start);
                      f.Field("end", &CloudAnimation::end); f.Field("speed", &CloudAnimation::speed););
