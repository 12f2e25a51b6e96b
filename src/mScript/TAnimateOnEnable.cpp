/*
 * Runs the optional OnEnableAction before showing the panel, so the callback acts first; either
 * one may be unset.
 */
#include "mScript/TAnimateOnEnable.h"

#include "engine/template/TemplateFields.h"

namespace {

VI_TEMPLATE_COMPONENT(TAnimateOnEnable, f.Field("ElementToAnimate", &TAnimateOnEnable::ElementToAnimate));

}  // namespace

void TAnimateOnEnable::OnEnable() {
    if (OnEnableAction) OnEnableAction();
    if (engine::UIPanel* p = ElementToAnimate.get()) p->Show();
}
