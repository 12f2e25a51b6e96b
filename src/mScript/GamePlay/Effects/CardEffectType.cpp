/*
 * Turns an effect type into text for the log.
 */
#include "mScript/GamePlay/Effects/CardEffectType.h"

std::string CardEffectTypeName(CardEffectType type) {
    switch (type) {
        case CardEffectType::REEDS:
            return "REEDS";
        case CardEffectType::WATER:
            return "WATER";
        case CardEffectType::SAND:
            return "SAND";
        case CardEffectType::DEEP_REEDS:
            return "DEEP_REEDS";
        case CardEffectType::NONE:
            return "NONE";
    }
    // Reached by a value outside the enum, which is written as its number: 7 gives "7".
    return std::to_string(static_cast<int>(type));
}
