/*
 * Looks up its rectangle transform and the main camera once at start, then on each update writes
 * its own transform's world position to the info log as (x, y, z).
 */
#include "mScript/GamePlay/Character/ScreenToWorldReporter.h"

#include <string>

#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"

void ScreenToWorldReporter::Start() {
    _rect = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    _cam = engine::Ref<engine::Camera>(engine::Camera::main());
}

void ScreenToWorldReporter::Update() {
    const engine::Vector3 p = transform()->position();
    engine::Log::Info("(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                      ")");
}

VI_TEMPLATE_COMPONENT(ScreenToWorldReporter, (void)f);
