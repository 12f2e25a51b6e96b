#pragma once

#include "mScript/Level/Orchelle/GameDocuments.h"
#include "mScript/Level/Orchelle/GameSetting.h"
#include "mScript/Level/Orchelle/PanelSettingTest.h"

namespace Orchelle {

// A level document of the external editor.
struct PushConfigTest {
    PanelSettingTest PanelSetting;
    Orchelle::GameSetting GameSetting;
    Orchelle::GameDocuments GameDocuments;
};

}  // namespace Orchelle
