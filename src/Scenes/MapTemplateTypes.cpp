// Engine components only the map's data uses; the engine's own list does not know them yet.
#include "engine/render/VirtualCamera.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/EventTrigger.h"

VI_TEMPLATE_COMPONENT(engine::VirtualCamera, f.Ref("camera", &engine::VirtualCamera::camera);
                      f.Ref("Follow", &engine::VirtualCamera::Follow););
VI_TEMPLATE_COMPONENT(engine::EventTrigger, f.Field("onPointerDown", &engine::EventTrigger::onPointerDown);
                      f.Field("onPointerUp", &engine::EventTrigger::onPointerUp);
                      f.Field("onPointerClick", &engine::EventTrigger::onPointerClick););
