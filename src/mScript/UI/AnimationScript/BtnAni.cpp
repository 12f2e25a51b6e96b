/*
 * Awake builds one paused, endless sequence and ties it to the parent panel's show and hide
 * events; OnDestroy undoes both.
 */
#include "mScript/UI/AnimationScript/BtnAni.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"

namespace {

VI_TEMPLATE_COMPONENT(BtnAni, f.Field("btnLight", &BtnAni::btnLight); f.Field("panel", &BtnAni::panel));

}  // namespace

void BtnAni::Awake() {
    panel = GetComponentInParent<engine::UIPanel>(true);
    const engine::Vector3 rest = transform()->localScale();
    _sequence = engine::Sequence::Create();
    // From() makes the given values the starting point: a button resting at scale 1 runs from 1.2
    // down to 1, then Yoyo takes it back.
    _sequence.Append(
        engine::Tween::Scale(transform(), rest.x * 1.2f, 1.0f).From().SetEase(engine::Ease::OutQuad));
    if (engine::Image* glow = btnLight.get())
        _sequence.Join(engine::UITween::Fade(glow, 1.0f, 1.0f).From().SetEase(engine::Ease::OutQuad));
    // It stays paused until the panel starts to show. An endless loop never completes, so
    // OnDestroy has to kill it.
    _sequence.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false).Pause();
    if (engine::UIPanel* p = panel.get()) {
        p->onShowStart.Add(this, &BtnAni::OnPanelShowStart);
        p->onHideStart.Add(this, &BtnAni::OnPanelHideStart);
    }
}

void BtnAni::OnDestroy() {
    if (engine::UIPanel* p = panel.get()) {
        p->onShowStart.Remove(this, &BtnAni::OnPanelShowStart);
        p->onHideStart.Remove(this, &BtnAni::OnPanelHideStart);
    }
    _sequence.Kill();
}

void BtnAni::OnPanelShowStart() {
    _sequence.Restart();
}

void BtnAni::OnPanelHideStart() {
    _sequence.Pause();
}
