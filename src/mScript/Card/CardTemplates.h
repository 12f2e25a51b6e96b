#pragma once

// The card objects the deck makes while a level runs ("NormalCard", "WildCard", "LightningCard",
// "PopBlackCard", "PopRedCard", "FlowerCard", "UnlockSandCard").
class CardTemplates {
  public:
    static void Register();

    // A card on the table, in world units (the layouts' 108 x 164 cards).
    static constexpr float kWidth = 1.2677f;
    static constexpr float kHeight = 1.924f;
};
