/*
 * Switches on the images of the leading dot groups; it never switches one off, so a smaller index
 * after a larger one leaves the earlier dots lit.
 */
#include "mScript/Level/IslandLightDot.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"

void IslandLightDot::SetLight(int index) {
    // With 5 groups, index 9 gives 5; zero or a negative index lights nothing.
    const int groups =
        index < static_cast<int>(imagesList.size()) ? index : static_cast<int>(imagesList.size());
    for (int g = 0; g < groups; ++g)
        for (const auto& image : imagesList[static_cast<std::size_t>(g)].images)
            if (image) image->gameObject()->SetActive(true);
}

VI_TEMPLATE_RECORD(LightDots, f.Field("images", &LightDots::images););
VI_TEMPLATE_COMPONENT(IslandLightDot, f.Field("imagesList", &IslandLightDot::imagesList););
