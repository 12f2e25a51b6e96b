#include "mScript/PlayerData/ItemType.h"

std::string ItemTypeName(ItemType type) {
    static const char* const kNames[kItemTypeCount] = {
        "ThirtySecond", "DoubleCombo", "RevealAll", "WildCard", "ChainLightning", "Axe",  "Sunshine",
        "Hammer",       "FreePlay",    "Coin",      "None",     "AddFive",        "Undo", "Photoscope"};
    const int i = static_cast<int>(type);
    if (i < 0 || i >= kItemTypeCount) return std::to_string(i);
    return kNames[i];
}
