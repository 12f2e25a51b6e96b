/*
 * Carries the panel width of a document, zero unless set.
 */
#pragma once

namespace Orchelle {

struct PanelSettingTest {
    float PanelWidth = 0.0f;
};

}  // namespace Orchelle
