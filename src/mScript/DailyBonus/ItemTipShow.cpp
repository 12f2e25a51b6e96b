/*
 * Shows a translated tip above a given object and drives its whole life from the countdown t,
 * which also serves as the alpha. Show places the tip and hides it, Settle lays it out at the end
 * of the frame and starts the countdown, and Update runs it down to zero.
 */
#include "mScript/DailyBonus/ItemTipShow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/locale/Localization.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kShowTime = 3.0f;
constexpr float kRise = 70.0f;
}  // namespace

void ItemTipShow::Show(const std::string& term, engine::Transform* pos) {
    std::string shown = engine::Localization::Get(term);
    // One tip text serves the five-card booster too.
    if (term == "Add 3 more cards to hand card!") std::replace(shown.begin(), shown.end(), '3', '5');
    if (engine::Text* label = text.get()) label->SetText(shown);
    if (pos != nullptr) {
        transform()->SetPosition(pos->position());
        engine::Vector3 local = transform()->localPosition();
        local.y += kRise;
        transform()->SetLocalPosition(local);
    }
    if (engine::CanvasGroup* g = cg.get()) g->SetAlpha(0.0f);
    // Stops Update, so a tip that was still showing cannot become visible again before the new
    // text is laid out.
    t = 0.0f;
    StartRoutine(Settle());
}

engine::Routine ItemTipShow::Settle() {
    co_await engine::Wait::EndOfFrame();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    t = kShowTime;
}

void ItemTipShow::Update() {
    if (t <= 0.0f) return;
    t -= engine::Time::deltaTime();
    // The test for t above 1 keeps a tap during the fade from starting the fade over at full
    // alpha.
    if (t > 1.0f && engine::Input::GetMouseButtonDown(0)) t = 1.0f;
    if (engine::CanvasGroup* g = cg.get()) g->SetAlpha(t);
}

VI_TEMPLATE_COMPONENT(ItemTipShow, f.Ref("cg", &ItemTipShow::cg); f.Ref("text", &ItemTipShow::text););
