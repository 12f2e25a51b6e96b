/*
 * Passes a press on to the handlers found for the first raycast hit named "BG", then stops.
 */
#include "mScript/Level/ClickBG.h"

#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/template/TemplateFields.h"

void ClickBG::OnPointerDown(engine::PointerEventData& data) {
    for (engine::GameObject* hit : engine::EventSystem::RaycastAll(data.position)) {
        if (hit->name() != "BG") continue;
        std::vector<engine::IPointerDownHandler*> handlers;
        engine::EventSystem::FindHandlerObject<engine::IPointerDownHandler>(hit, &handlers);
        // Skipping this object avoids endless recursion if the search returns it as a handler.
        for (engine::IPointerDownHandler* h : handlers)
            if (h != this) h->OnPointerDown(data);
        return;
    }
}

VI_TEMPLATE_COMPONENT(ClickBG, (void)f);
