/*
 * Turns a level's index and master flag into the number and world name to display, and derives the
 * level's booster list from the card types in its parsed layout.
 */
#include "mScript/Level/LevelInfo.h"

#include <algorithm>
#include <cctype>

#include "engine/locale/Localization.h"
#include "mScript/Level/LevelLoader.h"
#include "mScript/PlayerData/ItemType.h"

int LevelInfo::ShowIndex(bool /*isMasterLevel*/) const {
    return levelIndex;
}

std::string LevelInfo::ShowWorldName(bool isMasterLevel) const {
    return engine::Localization::Get(WorldTerm(isMasterLevel, levelIndex));
}

std::string LevelInfo::WorldTerm(bool isMasterLevel, int levelIndex) {
    // The thresholds run from the highest down and the first match wins: index 700 fails 1101 and
    // stops at 501, giving "Cate World".
    if (isMasterLevel) return "Master Levels";
    if (levelIndex >= 1101) return "Paradise World";
    if (levelIndex >= 501) return "Cate World";
    if (levelIndex >= 201) return "Marine World";
    return "Bizarre World";
}

void LevelInfo::UpdateItemNeeded() {
    // Emptied before the layout is fetched, so a level without a usable layout ends with no
    // boosters instead of stale ones.
    ItemNeeded.clear();
    std::shared_ptr<LevelData> data = LevelLoader::GetLevel(this);
    if (data == nullptr) return;
    bool reeds = false, sand = false, water = false;
    for (const CardLevelData& card : data->config.cards) {
        std::string type = card.type;
        // Taking unsigned char keeps tolower defined for bytes above 127.
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        reeds = reeds || type == "r" || type == "dr";
        sand = sand || type == "s";
        water = water || type == "w";
    }
    if (reeds) ItemNeeded.push_back(ItemType::Axe);
    if (sand) ItemNeeded.push_back(ItemType::Hammer);
    if (water) ItemNeeded.push_back(ItemType::Sunshine);
}
