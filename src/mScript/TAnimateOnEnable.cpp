#include "mScript/TAnimateOnEnable.h"

void TAnimateOnEnable::OnEnable() {
    if (OnEnableAction) OnEnableAction();
    if (engine::UIPanel* p = ElementToAnimate.get()) p->Show();
}
