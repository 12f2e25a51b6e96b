/*
 * Turns a card type into its enum spelling for text output.
 */
#include "mScript/Card/CardType.h"

std::string CardTypeName(CardType type) {
    switch (type) {
        case CardType::NORMAL:
            return "NORMAL";
        case CardType::WILD:
            return "WILD";
        case CardType::UNLOCKSAND:
            return "UNLOCKSAND";
        case CardType::LIGHTNING:
            return "LIGHTNING";
        case CardType::POPBLACK:
            return "POPBLACK";
        case CardType::POPRED:
            return "POPRED";
        case CardType::FLOWER:
            return "FLOWER";
    }
    // A value outside the enum ends here and is written as its number, so 9 gives "9" rather than
    // an empty string.
    return std::to_string(static_cast<int>(type));
}
