/*
 * A tutorial document of the editor: the same panel and game settings as PushConfigTest, with
 * GameDocumentsTutorial holding the boards.
 */
#pragma once

#include "mScript/Level/Orchelle/GameDocumentsTutorial.h"
#include "mScript/Level/Orchelle/GameSetting.h"
#include "mScript/Level/Orchelle/PanelSettingTest.h"

namespace Orchelle {

struct PushConfigTutorialTest {
    PanelSettingTest PanelSetting;
    Orchelle::GameSetting GameSetting;
    GameDocumentsTutorial GameDocuments;
};

}  // namespace Orchelle
