/*
 * Each flight picks a route and a number of gulls, sets every gull up, then moves their shared
 * parent from one end of the route to the other. The move's completion starts the next flight, so
 * the cycle runs until a flight can't start.
 */
#include "mScript/UI/AnimationScript/HaiOuHerdFly.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"

void HaiOuHerdFly::Start() {
    HaiOuStartFly();
}

void HaiOuHerdFly::HaiOuStartFly() {
    engine::Transform* flock = HaiOusTransfrom ? HaiOusTransfrom.get() : transform();
    if (HaiOus.empty() || HaiouRoute.empty()) return;
    // This is the highest index shown, not a count: with 5 gulls and a value of 2, gulls 0, 1 and
    // 2 fly.
    HaiOuNum = engine::Random::Range(1, static_cast<int>(HaiOus.size()));
    RouteNum = engine::Random::Range(0, static_cast<int>(HaiouRoute.size()));
    const HaiOuRoute& route = HaiouRoute[static_cast<std::size_t>(RouteNum)];
    for (std::size_t i = 0; i < HaiOus.size(); ++i) {
        engine::Animation* gull = HaiOus[i].get();
        if (gull == nullptr) continue;
        gull->gameObject()->SetActive(static_cast<int>(i) <= HaiOuNum);
        // Each gull flaps a tenth faster than the one before, so the wings don't beat in step.
        if (engine::AnimationClip* clip = gull->clip())
            if (engine::AnimationState* s = (*gull)[clip->name()])
                s->speed = 1.0f + 0.1f * static_cast<float>(i);
        engine::Transform* t = gull->transform();
        const engine::Vector3 sc = t->localScale();
        // Taking the absolute value first keeps a mirrored gull from being flipped back by the
        // next flight.
        t->SetLocalScale({route.NeedFlipX ? -std::fabs(sc.x) : std::fabs(sc.x), sc.y, sc.z});
    }
    // Returning here also ends the cycle, since only the move below schedules another flight.
    if (!route.Start || !route.End) return;
    flock->SetPosition(route.Start->position());
    const float seconds = static_cast<float>(engine::Random::Range(15, 30));
    engine::Tween::Move(flock, route.End->position(), seconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, [this] { HaiOuStartFly(); });
}

int HaiOuHerdFly::FlyingCount() const {
    int n = 0;
    for (const auto& g : HaiOus)
        if (g && g->gameObject()->activeSelf()) ++n;
    return n;
}

VI_TEMPLATE_RECORD(HaiOuRoute, f.Ref("Start", &HaiOuRoute::Start); f.Ref("End", &HaiOuRoute::End);
                   f.Field("NeedFlipX", &HaiOuRoute::NeedFlipX););
VI_TEMPLATE_COMPONENT(HaiOuHerdFly, f.Field("HaiOus", &HaiOuHerdFly::HaiOus);
                      f.Field("HaiouRoute", &HaiOuHerdFly::HaiouRoute);
                      f.Ref("HaiOusTransfrom", &HaiOuHerdFly::HaiOusTransfrom);
                      f.Method("HaiOuStartFly", &HaiOuHerdFly::HaiOuStartFly););
