/*
 * Converts the first board of an editor document into a LevelData. Each card has its position
 * scaled, shifted and flipped, then its editor kind is translated into the layout's own fields.
 * Further boards, locks, pairs and settings are not read.
 */
#include "mScript/Level/Orchelle/OrchelleTransform.h"

namespace {

// 89/144 in single precision: the editor's board scale.
constexpr float kScale = 0.6180556f;

// Numbers outside 1 to 4, including the default 0, give an empty string.
const char* SuitLetter(int32_t suit) {
    switch (suit) {
        case 1:
            return "d";
        case 2:
            return "c";
        case 3:
            return "h";
        case 4:
            return "s";
        default:
            return "";
    }
}

}  // namespace

LevelData OrchelleTransform::Level2LevelData(const Orchelle::PushConfigTest& pushConfigTest) {
    using Orchelle::CardType;
    LevelData data;
    data.config.param = 0;
    const auto& boards = pushConfigTest.GameDocuments.Board;
    // A document without boards yields a layout with no cards added; front() below needs at least
    // one board.
    if (boards.empty()) return data;
    for (const Orchelle::CardItem& item : boards.front().CardList) {
        CardLevelData card;
        card.id = item.id;
        card.z = static_cast<float>(item.id);
        // An item at (144, 144) scales to 89 on both axes and lands at about (603, 291), since y
        // is negated before its offset is added.
        card.x = static_cast<float>(item.x) * kScale + 514.0f;
        card.y = -static_cast<float>(item.y) * kScale + 380.0f;
        card.faceUp = item.faceUp;
        card.rotation = -item.rotation;
        card.covers = item.covers;
        switch (item.type) {
            case CardType::Normal:
                card.rank = item.rank;
                card.suit = SuitLetter(item.suit);
                break;
            case CardType::Suit:
                // The id is noted in the config, and the card itself is still added to the layout
                // below.
                data.config.suit.push_back(item.id);
                break;
            case CardType::Panda:
                card.sandLocked = 1;
                card.type = "S";
                break;
            case CardType::Bamboo:
                card.type = "D";
                break;
            case CardType::Ice:
                // For ice, rank selects between two type codes; any other rank leaves the type at
                // its default.
                if (item.rank == 2) {
                    card.type = "DR";
                } else if (item.rank == 1) {
                    card.type = "R";
                }
                break;
            case CardType::Random:
                card.waterLocked = 1;
                break;
            case CardType::Mirror:
                card.type = "W";
                break;
            // Kinds without a case, such as Wild or Bomb, keep just the shared fields set above.
            default:
                break;
        }
        data.config.cards.push_back(std::move(card));
    }
    return data;
}
