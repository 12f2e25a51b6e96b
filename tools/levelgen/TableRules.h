#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mScript/Level/HandLevelData.h"
#include "mScript/Level/LevelData.h"

// The card table's rules as far as clearing the table goes, for a player who sees every card:
// a table card is taken when it lies uncovered and is one rank above or below the open waste card
// (King and Ace are neighbours); a matching reed card is not taken but shot at with the waste card,
// which leaves the waste and uncovers the card beneath it (an emptied waste takes the next stock
// card); deep reeds need a waste card of their suit and leave reeds behind; the unlock-sand card is
// tapped, once, and leaves without a match; sand and water change nothing of that, and a water lock
// is a cover like any other. The stock may be turned at any time.
class TableRules {
  public:
    struct Card {
        int rank = 0;  // 1..13; 0 = not known (a card drawn at random in play)
        char suit = 0;
        bool unlock = false;
        int reeds = 0;  // layers left: 1 reeds, 2 deep reeds
    };
    struct Deal {
        std::vector<Card> table;
        std::vector<std::vector<int>> liesOn;  // per card: the cards it lies on
        std::vector<int> covers;               // per card: how many cards lie on it
        std::vector<Card> stock;               // in turning order
    };
    struct Move {
        int card = -1;  // the table card tapped, or -1 to turn the stock
        bool operator==(const Move&) const = default;
    };

    // The level's table and fixed stock; cards of type "nr" are unknown.
    static Deal FromLevel(const LevelData& layout, const HandLevelData& hand);
    static bool Matches(const Card& tableCard, const Card& waste);

    explicit TableRules(const Deal& deal);

    // The first stock card is turned when the level starts.
    std::vector<Move> Moves() const;
    void Apply(const Move& move);
    bool Won() const { return _won; }
    bool CanMove() const;
    int left() const { return _left; }
    int turned() const { return _next; }
    const Card* WasteTop() const;
    bool Uncovered(int card) const { return !_gone[card] && _covers[card] == 0; }
    int CoversLeft(int card) const { return _covers[card]; }
    int ReedsLeft(int card) const { return _reeds[card]; }
    // Everything that decides what can happen next.
    std::string Key() const;

    // Whether the deal can be won with its stock, counting unknown stock cards as useless. Gives up
    // (false) after `budget` positions; the winning moves go to `line`.
    static bool Solve(const Deal& deal, long budget, std::vector<Move>* line = nullptr);

  private:
    void Turn();
    void Remove(int card);

    const Deal* _deal;
    std::vector<char> _gone;
    std::vector<int> _covers;
    std::vector<int> _reeds;
    std::vector<int> _waste;  // table card ids, or -1 - stock index
    int _next = 0;            // next stock card
    int _left = 0;
    bool _unlockUsed = false;
    bool _won = false;
};
