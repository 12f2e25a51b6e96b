/*
 * Translates item kinds to names for logs and lets template data give them by name. A new kind
 * needs an entry in both lists, and the array must follow the enum's numbers because it is indexed
 * by them.
 */
#include "mScript/PlayerData/ItemType.h"

#include "engine/template/TemplateFields.h"

std::string ItemTypeName(ItemType type) {
    static const char* const kNames[kItemTypeCount] = {
        "ThirtySecond", "DoubleCombo", "RevealAll", "WildCard", "ChainLightning", "Axe",  "Sunshine",
        "Hammer",       "FreePlay",    "Coin",      "None",     "AddFive",        "Undo", "Photoscope"};
    const int i = static_cast<int>(type);
    // An unknown number is printed as it is: 14 gives "14", while 10 gives "None".
    if (i < 0 || i >= kItemTypeCount) return std::to_string(i);
    return kNames[i];
}

VI_TEMPLATE_ENUM(ItemType, {"ThirtySecond", ItemType::ThirtySecond}, {"DoubleCombo", ItemType::DoubleCombo},
                 {"RevealAll", ItemType::RevealAll}, {"WildCard", ItemType::WildCard},
                 {"ChainLightning", ItemType::ChainLightning}, {"Axe", ItemType::Axe},
                 {"Sunshine", ItemType::Sunshine}, {"Hammer", ItemType::Hammer},
                 {"FreePlay", ItemType::FreePlay}, {"Coin", ItemType::Coin}, {"None", ItemType::None},
                 {"AddFive", ItemType::AddFive}, {"Undo", ItemType::Undo},
                 {"Photoscope", ItemType::Photoscope});
