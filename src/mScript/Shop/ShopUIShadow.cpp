/*
 * Each frame moves the alpha of its own CanvasGroup one step up or down, depending on where the
 * scroll rect stands. Enabling restarts the fade from fully transparent.
 */
#include "mScript/Shop/ShopUIShadow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/template/TemplateFields.h"

void ShopUIShadow::Awake() {
    cg = GetComponent<engine::CanvasGroup>();
    // Adds the group when the object has none, so the template need not supply it.
    if (!cg) cg = gameObject()->AddComponent<engine::CanvasGroup>();
}

void ShopUIShadow::OnEnable() {
    if (engine::CanvasGroup* g = cg.get()) g->SetAlpha(0.0f);
}

void ShopUIShadow::Update() {
    engine::CanvasGroup* g = cg.get();
    engine::ScrollRect* s = scrollRect.get();
    if (g == nullptr || s == nullptr) return;
    const float y = s->verticalNormalizedPosition();
    const float step = speed * engine::Time::deltaTime();
    const bool inRange = y >= showRange.x && y <= showRange.y;
    // At speed 4 a full fade takes a quarter of a second; the clamp stops it at either end.
    g->SetAlpha(std::clamp(g->alpha() + (inRange ? step : -step), 0.0f, 1.0f));
}

VI_TEMPLATE_COMPONENT(ShopUIShadow, f.Ref("scrollRect", &ShopUIShadow::scrollRect);
                      f.Field("speed", &ShopUIShadow::speed);
                      f.Field("showRange", &ShopUIShadow::showRange););
