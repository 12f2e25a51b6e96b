/*
 * Rebuilds the image groups of an IslandLightDot from a flat list of dots.
 */
#include "mScript/Level/SetLightPosition.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"

void SetLightPosition::SetLightDot() {
    if (!ild) return;
    ild->imagesList.clear();
    // Writing the bound as k + 1 keeps an empty button list from wrapping the unsigned size; zero
    // or one button gives no groups.
    for (std::size_t k = 0; k + 1 < IslandButtons.size(); ++k) {
        ::LightDots group;
        // Gap 1 takes dots 2 and 3. A dot that is missing or has no image is left out, but its
        // group is still added, so group k stays with gap k.
        for (std::size_t d : {2 * k, 2 * k + 1}) {
            if (d >= LightDots.size() || !LightDots[d]) continue;
            if (auto* image = LightDots[d]->GetComponent<engine::Image>()) group.images.emplace_back(image);
        }
        ild->imagesList.push_back(std::move(group));
    }
}

VI_TEMPLATE_COMPONENT(SetLightPosition, f.Field("IslandButtons", &SetLightPosition::IslandButtons);
                      f.Field("LightDots", &SetLightPosition::LightDots);
                      f.Ref("ild", &SetLightPosition::ild);
                      f.Method("SetLightDot", &SetLightPosition::SetLightDot););
