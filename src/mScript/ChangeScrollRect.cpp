/*
 * Sets the referenced scroll rect's normalized horizontal position once, in Start, from template
 * fields; an unset reference makes it do nothing.
 */
#include "mScript/ChangeScrollRect.h"

#include "engine/template/TemplateFields.h"

namespace {

VI_TEMPLATE_COMPONENT(ChangeScrollRect, f.Field("scrollRect", &ChangeScrollRect::scrollRect);
                      f.Field("horizontalPosition", &ChangeScrollRect::horizontalPosition));

}  // namespace

void ChangeScrollRect::Start() {
    if (engine::ScrollRect* s = scrollRect.get()) s->SetHorizontalNormalizedPosition(horizontalPosition);
}
