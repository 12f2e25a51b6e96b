/*
 * Waits two frames after Start, then sets this object's height from the canvas's bottom edge and
 * passes the same y to the table's stock and waste.
 */
#include "mScript/GamePlay/GamePlayUI/SetPosForCanvas.h"

#include "engine/core/Transform.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/RectTransform.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"

void SetPosForCanvas::Start() {
    StartRoutine(Place());
}

engine::Routine SetPosForCanvas::Place() {
    // The canvas has been fitted to the screen by then.
    co_await engine::Wait::Frame();
    co_await engine::Wait::Frame();
    if (!canvas) co_return;
    // The canvas centre counts as zero: height 1920, offset 200 and scale 0.01 give (200 - 960) *
    // 0.01 = -7.6.
    const float y = (bottomOffest - 0.5f * canvas->rect().height) * canvas->localScale().x;
    engine::Vector3 p = transform()->localPosition();
    p.y = y;
    transform()->SetLocalPosition(p);
    if (!levelManager) levelManager = TableLink::Find();
    TableLink::SetStockAndWasteY(levelManager.get(), y);
}

VI_TEMPLATE_COMPONENT(SetPosForCanvas, f.Field("bottomOffest", &SetPosForCanvas::bottomOffest);
                      f.Field("canvas", &SetPosForCanvas::canvas));
