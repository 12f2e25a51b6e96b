#include "mScript/ChangeScrollRect.h"

void ChangeScrollRect::Start() {
    if (engine::ScrollRect* s = scrollRect.get()) s->SetHorizontalNormalizedPosition(horizontalPosition);
}
