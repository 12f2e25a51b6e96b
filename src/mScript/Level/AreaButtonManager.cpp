/*
 * Pushes the current area's progress records onto the level buttons, pairing them by index. Start
 * runs it once, and it can be called again whenever the records change.
 */
#include "mScript/Level/AreaButtonManager.h"

#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/Progression/PersistentData.h"

void AreaButtonManager::Refresh() {
    // Looked up on first use and again as long as the cached reference is empty.
    if (!_persistentDataCache) _persistentDataCache = engine::Ref<PersistentData>(PersistentData::Instance());
    PersistentData* progress = _persistentDataCache.get();
    if (progress == nullptr) {
        engine::Log::Warning("Empty persistent data");
        return;
    }
    ProgressionData& record = progress->playerProgresionData;
    const int area = progress->GetCurrentAreaIndex();
    // The area index comes from saved progress, so it is checked before it indexes the list. On
    // failure the buttons keep their present look.
    if (area < 0 || area >= static_cast<int>(record.areaList.size())) {
        engine::Log::Warning("Empty persistent data");
        return;
    }
    const auto& levels = record.areaList[static_cast<std::size_t>(area)].levelProgressionDatas;
    // The builder already cut the buttons to the area's records.
    for (std::size_t i = 0; i < buttons.size() && i < levels.size(); ++i)
        if (buttons[i]) buttons[i]->UpdateUI(levels[i]);
}

VI_TEMPLATE_COMPONENT(AreaButtonManager, f.Field("buttons", &AreaButtonManager::buttons););
