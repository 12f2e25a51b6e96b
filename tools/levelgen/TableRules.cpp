/*
 * Plays a card-clearing game by its rules and searches for a winning line. FromLevel turns level
 * data into a Deal, which stays constant during play; a TableRules object holds the changing
 * state: cards gone, cover counts, reeds left, the waste pile and the place in the stock. Moves
 * lists what can be played and Apply carries out one such move without checking it again. Solve
 * copies the state for each move it tries and uses Key to skip positions it has already met.
 */
#include "TableRules.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <unordered_set>

namespace {

char Suit(const std::string& s) {
    return s.size() == 1 ? static_cast<char>(std::tolower(static_cast<unsigned char>(s[0]))) : 0;
}

// Ranks form a ring of 13, so 1 and 13 are neighbours: (1 - 13 + 13) % 13 is 1, and the other way
// round gives 12. Equal ranks give 0 and do not match.
bool Neighbours(int a, int b) {
    const int d = (a - b + 13) % 13;
    return d == 1 || d == 12;
}

}  // namespace

TableRules::Deal TableRules::FromLevel(const LevelData& layout, const HandLevelData& hand) {
    Deal deal;
    const auto& cards = layout.config.cards;
    const std::size_t n = cards.size();
    deal.table.resize(n);
    deal.liesOn.resize(n);
    deal.covers.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const CardLevelData& c = cards[i];
        std::string type = c.type;
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        Card& card = deal.table[i];
        card.unlock = type == "d";
        card.reeds = type == "r" ? 1 : (type == "dr" ? 2 : 0);
        card.rank = c.rank;
        card.suit = Suit(c.suit);
        // A single -1 stands for no covers, so the count stays 0 and nothing is indexed with it.
        if (c.covers.size() == 1 && c.covers[0] == -1) continue;
        for (int32_t on : c.covers) {
            ++deal.covers[i];
            // Stores the link the other way round: the covering card lists what it lies on, so
            // Remove can find the cards to release without a search.
            deal.liesOn[static_cast<std::size_t>(on)].push_back(static_cast<int>(i));
        }
    }
    for (const HandCardData& h : hand.HandCards) {
        Card card;
        if (h.type == "n") {
            card.rank = h.rank;
            card.suit = Suit(h.dsuit);
        }
        deal.stock.push_back(card);
    }
    return deal;
}

bool TableRules::Matches(const Card& tableCard, const Card& waste) {
    if (waste.rank == 0 || tableCard.unlock) return false;
    // With two reeds the suit decides and rank is ignored; once a shot has brought it down to one,
    // the card matches by neighbouring rank.
    if (tableCard.reeds == 2) return waste.suit != 0 && tableCard.suit == waste.suit;
    return tableCard.rank != 0 && Neighbours(tableCard.rank, waste.rank);
}

// Only the address of the deal is kept, so the deal must outlive this object. Play starts with the
// first stock card already turned.
TableRules::TableRules(const Deal& deal)
    : _deal(&deal),
      _gone(deal.table.size(), 0),
      _covers(deal.covers),
      _left(static_cast<int>(deal.table.size())) {
    _reeds.reserve(deal.table.size());
    for (const Card& c : deal.table)
        _reeds.push_back(c.reeds);
    Turn();
}

const TableRules::Card* TableRules::WasteTop() const {
    if (_waste.empty()) return nullptr;
    const int top = _waste.back();
    // Waste entries of 0 and up are table indices; negative ones are stock cards stored as -1 -
    // index, so -4 means stock card 3.
    return top >= 0 ? &_deal->table[static_cast<std::size_t>(top)]
                    : &_deal->stock[static_cast<std::size_t>(-1 - top)];
}

std::vector<TableRules::Move> TableRules::Moves() const {
    std::vector<Move> moves;
    if (_won) return moves;
    const Card* top = WasteTop();
    for (std::size_t i = 0; i < _gone.size(); ++i) {
        if (!Uncovered(static_cast<int>(i))) continue;
        const Card& c = _deal->table[i];
        Card now = c;
        now.reeds = _reeds[i];
        // An unlock card needs no waste card, but only one can be taken in a game. Other cards are
        // tested with the reeds they have now, not those they were dealt.
        if (c.unlock ? !_unlockUsed : (top != nullptr && Matches(now, *top)))
            moves.push_back({static_cast<int>(i)});
    }
    if (_next < static_cast<int>(_deal->stock.size())) moves.push_back({-1});
    return moves;
}

bool TableRules::CanMove() const {
    return !Moves().empty();
}

void TableRules::Remove(int card) {
    _gone[static_cast<std::size_t>(card)] = 1;
    --_left;
    for (int below : _deal->liesOn[static_cast<std::size_t>(card)])
        --_covers[static_cast<std::size_t>(below)];
}

void TableRules::Turn() {
    if (_next >= static_cast<int>(_deal->stock.size())) return;
    _waste.push_back(-1 - _next);
    ++_next;
    // A turned card that lands on an empty table wins.
    if (_left == 0) _won = true;
}

void TableRules::Apply(const Move& move) {
    if (move.card < 0) {
        Turn();
        return;
    }
    const auto id = static_cast<std::size_t>(move.card);
    if (_deal->table[id].unlock) {
        _unlockUsed = true;
        Remove(move.card);
        return;  // no card lands: the win waits for the next one that does
    }
    if (_reeds[id] > 0) {
        --_reeds[id];
        // A shot spends the top waste card and leaves the target on the table. If that empties the
        // pile, the next stock card is turned, so there is a card to match against while the stock
        // lasts.
        _waste.pop_back();
        if (_waste.empty()) Turn();
        return;
    }
    Remove(move.card);
    _waste.push_back(move.card);
    if (_left == 0) _won = true;
}

std::string TableRules::Key() const {
    std::string key;
    key.reserve(_gone.size() + 16);
    int shotsLeft = 0;
    for (std::size_t i = 0; i < _gone.size(); ++i) {
        // Reeds run from 0 to 2, which leaves 3 free to mark a card that is gone.
        key.push_back(static_cast<char>(_gone[i] ? 3 : _reeds[i]));
        if (!_gone[i]) shotsLeft += _reeds[i];
    }
    key.push_back(static_cast<char>(_unlockUsed));
    key.push_back(static_cast<char>(_next & 0xff));
    key.push_back(static_cast<char>(_next >> 8));
    // Each shot uncovers one waste card: cards deeper than the shots left never come up again, and
    // of those that may, only the faces count.
    const std::size_t keep = std::min(_waste.size(), static_cast<std::size_t>(shotsLeft) + 1);
    key.push_back(static_cast<char>(_waste.size() > keep));
    for (std::size_t i = _waste.size() - keep; i < _waste.size(); ++i) {
        const int w = _waste[i];
        const Card& c = w >= 0 ? _deal->table[static_cast<std::size_t>(w)]
                               : _deal->stock[static_cast<std::size_t>(-1 - w)];
        key.push_back(static_cast<char>(c.rank * 8 + (c.suit & 7)));
    }
    return key;
}

// False means no win was found within the budget, which does not prove the deal unwinnable. The
// line is written only on a win, and is empty when the first turned card already wins.
bool TableRules::Solve(const Deal& deal, long budget, std::vector<Move>* line) {
    std::unordered_set<std::string> seen;
    std::vector<Move> path;
    long visited = 0;
    // Depth first: takes before shots before turns, so a line that clears the table is met early.
    std::function<bool(const TableRules&)> search = [&](const TableRules& t) -> bool {
        if (t.Won()) return true;
        // The key is stored on the first visit, so a position reached again by another order of
        // moves is dropped at once. Repeats still count towards the budget.
        if (++visited > budget || !seen.insert(t.Key()).second) return false;
        std::vector<Move> moves = t.Moves();
        std::stable_sort(moves.begin(), moves.end(), [&](const Move& a, const Move& b) {
            auto rank = [&](const Move& m) {
                if (m.card < 0) return 3;
                if (deal.table[static_cast<std::size_t>(m.card)].unlock) return 0;
                return t._reeds[static_cast<std::size_t>(m.card)] > 0 ? 2 : 1;
            };
            return rank(a) < rank(b);
        });
        for (const Move& m : moves) {
            TableRules next = t;
            next.Apply(m);
            path.push_back(m);
            // Returning before the pop keeps the winning moves in path.
            if (search(next)) return true;
            path.pop_back();
        }
        return false;
    };
    const bool won = search(TableRules(deal));

    if (won && line) *line = path;
    return won;
}
