// Dealing: the difficulty decision, the table deal and the stock deal.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/Deck.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/LevelLoader.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/PositionTranslator.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"

namespace {

// Floats in the log as their shortest form ("0.25").
std::string FloatText(float v) {
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // which fits easily in 32 characters. It adds no terminator, so the string is cut at the
    // returned pointer.
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

// A card is free when its covers list is empty or opens with the marker -1; just the first entry
// is looked at.
bool Uncovered(const CardLevelData& card) {
    return card.covers.empty() || card.covers.front() == -1;
}

// The lambda takes an unsigned char because tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

// Plays the table through once in a simulation and returns the card ids in the order they were
// taken. GeneratePools deals its ascending runs along this order, so that cards of neighbouring
// rank land where they can be cleared one after another. The picks are random, so two calls can
// give different orders.
std::vector<int> LevelManager::ClearingOrder() const {
    std::vector<int> order;
    if (!_levelData) return order;
    const auto& cards = _levelData->config.cards;
    std::set<int> removed;
    std::vector<int> available;
    std::vector<std::pair<int, std::vector<int>>> blocked;  // in layout order, as the map keeps them
    std::vector<int> newlyFreed;
    float lastX = 0.0f, lastY = 0.0f;
    for (const CardLevelData& card : cards) {
        if (Uncovered(card)) {
            available.push_back(card.id);
        } else {
            blocked.emplace_back(card.id, card.covers);
        }
    }
    auto take = [&](int id) {
        order.push_back(id);
        removed.insert(id);
        // The id doubles as an index into the layout's cards, so ids must run from 0 to size - 1.
        const CardLevelData& c = cards[static_cast<std::size_t>(id)];
        lastX = c.x;
        lastY = c.y;
    };
    while (order.size() < cards.size()) {
        // The roll gives 1, 2 or 3, the upper bound being excluded. A 3 takes a card freed by the
        // last removal, a 2 takes the one nearest the last card, and a 1 takes any available card.
        // A 3 with nothing newly freed also picks at random.
        const int k = engine::Random::Range(1, 4);
        if (k == 3 && !newlyFreed.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(newlyFreed.size()));
            const int id = newlyFreed[static_cast<std::size_t>(pick)];
            newlyFreed.erase(newlyFreed.begin() + pick);
            // The freed cards that were not picked become ordinary available ones, so newlyFreed
            // holds just what the latest removal opened up.
            available.insert(available.end(), newlyFreed.begin(), newlyFreed.end());
            newlyFreed.clear();
            take(id);
        } else {
            available.insert(available.end(), newlyFreed.begin(), newlyFreed.end());
            newlyFreed.clear();
            if (!available.empty()) {
                int pick = 0;
                // A last position of 0, 0 stands for no card taken yet, so the first pick is
                // random even on a 2.
                if (k == 2 && (lastX != 0.0f || lastY != 0.0f)) {
                    float best = 100000.0f;
                    for (std::size_t i = 0; i < available.size(); ++i) {
                        const CardLevelData& c = cards[static_cast<std::size_t>(available[i])];
                        // Distance is the sum of the x and y gaps: from (1, 2) to (3, 1) it is 3.
                        // The strict comparison keeps the first of equally near cards.
                        const float d = std::fabs(c.x - lastX) + std::fabs(c.y - lastY);
                        if (d < best) {
                            best = d;
                            pick = static_cast<int>(i);
                        }
                    }
                } else {
                    pick = engine::Random::Range(0, static_cast<int>(available.size()));
                }
                const int id = available[static_cast<std::size_t>(pick)];
                available.erase(available.begin() + pick);
                take(id);
            } else if (blocked.empty()) {
                break;  // a layout whose covers never free its cards
            }
        }
        // After each pick, a blocked card whose covers have all been removed moves to newlyFreed.
        // The iterator comes from erase, because the erased one is no longer valid.
        for (auto it = blocked.begin(); it != blocked.end();) {
            const bool free = std::all_of(it->second.begin(), it->second.end(),
                                          [&](int id) { return removed.count(id) > 0; });
            if (free) {
                newlyFreed.push_back(it->first);
                it = blocked.erase(it);
            } else {
                ++it;
            }
        }
    }
    return order;
}

// Prepares the deal. It chooses a bonus card, sets run length and random share from the player's
// record, and then either makes run cards in clearing order or leaves the drawing to FlyPoolCard.
// Without level data it returns before any card is dealt and onComplete is not called.
void LevelManager::GeneratePools(std::function<void()> onComplete) {
    if (!_levelData) {
        engine::Log::Warning("Empty level data");
        return;
    }
    const auto& cards = _levelData->config.cards;
    PlayerStatusData* status = PlayerStatusData::Instance;
    const bool master = IsMasterLevel();

    // The bonus card is the one lying on the most cards; the first of equals wins.
    const float r = engine::Random::value();
    const bool bonusWanted = r < _actualBonusRate && !IsAtlantisLevel() && !master;
    int bonusId = -1;
    if (bonusWanted) {
        std::size_t most = 0;
        for (const CardLevelData& card : cards) {
            // ClearingOrder treats covers as the cards that must go first, so the longest list
            // belongs to the card held down by the most others. The test for -1 makes sure a card
            // is picked even when the lists are empty.
            if (bonusId == -1 || card.covers.size() > most) {
                most = card.covers.size();
                bonusId = card.id;
            }
        }
    }

    if (status != nullptr) {
        if (status->CreateSequenceMethod == 0) (void)engine::Random::Range(1, 4);
        int h = 0;
        bool help = false;
        const bool byProbability = status->UserType == 0 || status->UserType == 1;
        if (byProbability) {
            // A probability of 0.3 helps when the draw is 0.7 or more, about three deals in ten.
            help = engine::Random::value() >= 1.0f - status->SubSequenceProbability;
        } else {
            // The score sets the help level: below 50 none, 50 to 74 level 1, 75 to 99 level 2,
            // and from 100 level 3.
            const int score = status->NewUserScore;
            if (score < 50) {
                h = 0;
            } else if (score >= 100) {
                h = 3;
            } else if (score >= 75) {
                h = 2;
            } else {
                h = 1;
            }
            help = h > 0;
        }
        int algo = 0;
        // Preset parameters come before the help decision and are used as the record holds them.
        // The reported algos value is 1 here, 2 for a helped deal and 0 for a plain one.
        if (status->ControlParameters) {
            engine::Log::Info("自定参数模式，概率：" + FloatText(status->SubSequenceProbability) + " 长度：" +
                              std::to_string(status->SubSequenceLength) + " 随机卡占比：" +
                              FloatText(status->RandomCardPercentage));
            algo = 1;
        } else if (help) {
            if (byProbability) {
                status->SubSequenceLength = 3;
                status->RandomCardPercentage = 0.25f;
                engine::Log::Info("进入难度调整，概率：" + FloatText(status->SubSequenceProbability) +
                                  " 长度：3 随机卡占比：0.25");
            } else {
                // Rich players past level 100 get weaker help: their runs are no longer and their
                // random share is no smaller than for others at the same level. At level 2, for
                // example, half the cards are random instead of a quarter.
                const bool rich = GetCurrentLevelIndex() > 100 && status->CurrentMoney > 150000.0f;
                switch (h) {
                    case 1:
                        status->SubSequenceLength = rich ? 4 : 5;
                        status->RandomCardPercentage = 0.75f;
                        break;
                    case 2:
                        status->SubSequenceLength = 4;
                        status->RandomCardPercentage = rich ? 0.5f : 0.25f;
                        break;
                    default:
                        status->SubSequenceLength = rich ? 4 : 5;
                        status->RandomCardPercentage = rich ? 0.25f : 0.2f;
                        break;
                }
                engine::Log::Info("进入难度调整，当前分数：" + std::to_string(status->NewUserScore) +
                                  " 难度等级：" + std::to_string(h));
            }
            algo = 2;
        } else {
            // Length 1 and share 1 both fail the test for the run deal further down, so the whole
            // table is drawn card by card.
            status->SubSequenceLength = 1;
            status->RandomCardPercentage = 1.0f;
            if (byProbability) {
                engine::Log::Info("未进入难度调整，概率：" + FloatText(status->SubSequenceProbability) +
                                  " 长度：1 随机卡占比：1");
            } else {
                engine::Log::Info("未进入难度调整，当前分数：" + std::to_string(status->NewUserScore) +
                                  " 长度：1 随机卡占比：1");
            }
        }
        if (StatReporter* reporter = StatReporter::Instance) reporter->currentFinishStat.algos = algo;
    }
    // The length is kept at 1 or more because 52 is divided by it below. Without a player record
    // the deal is fully random.
    const int len = status ? std::max(1, status->SubSequenceLength) : 1;
    const float share = status ? status->RandomCardPercentage : 1.0f;

    const std::vector<int> order = ClearingOrder();
    ::Deck* deck = Deck.get();

    // The sequence list: one long chain of ascending ranks cut into runs, then the rest.
    std::vector<Deck::SimplyNormalCardInfo> sequence;
    {
        // Fourteen pools let ranks 1 to 13 index directly, with slot 0 left alone. Each pool
        // starts with the four suits, and a used suit is erased, so no card appears twice in the
        // list.
        std::vector<std::vector<int>> suitPools(14, std::vector<int>{0, 1, 2, 3});
        int o = engine::Random::Range(1, 14);
        // The chain carries on from one run to the next. At length 5 there are 10 runs, or 50
        // cards, and the last two cards follow afterwards. At most 52 steps visit a rank at most
        // four times, so no pool is empty when drawn from.
        for (int run = 0; run < 52 / len; ++run) {
            for (int j = 0; j < len; ++j) {
                std::vector<int>& pool = suitPools[static_cast<std::size_t>(o)];
                const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
                sequence.push_back({pool[static_cast<std::size_t>(at)], o});
                pool.erase(pool.begin() + at);
                // Moves up one rank and wraps round, so 5 leads to 6 and 13 leads to 1.
                o = o % 13 + 1;
            }
        }
        for (int rank = 1; rank <= 13; ++rank)
            for (int suit : suitPools[static_cast<std::size_t>(rank)])
                sequence.push_back({suit, rank});
    }

    if (len > 1 && !master && share < 1.0f && !_drawSpecificPool && deck != nullptr) {
        // A list already on the deck is kept, and the one just built is then not used.
        if (!deck->hasSequenceList) {
            deck->SequenceList = sequence;
            deck->hasSequenceList = true;
            deck->SubSequenceLength = len;
        }
        const int N = static_cast<int>(order.size());
        // Splits the random share into whole blocks and single cards. With 30 cards, a share of
        // 0.25 and length 3, n is 7 and u is 2: two blocks of three, then one single.
        const int n = static_cast<int>(std::floor(share * static_cast<float>(N)));
        const int u = n / len;
        std::vector<bool> random(static_cast<std::size_t>(N), false);
        for (int b = 0; b < u; ++b) {
            int k = 0;
            do {
                // Blocks start at multiples of len, so testing the first flag tells whether the
                // whole block is taken. The share is below 1, so u never exceeds the number of
                // blocks and a free one is there to be found.
                k = engine::Random::Range(0, N / len);
            } while (random[static_cast<std::size_t>(k * len)]);
            for (int p = k * len; p < k * len + len; ++p)
                random[static_cast<std::size_t>(p)] = true;
        }
        // Fewer than len positions remain, and they are scattered singly, so they can fall inside
        // a run.
        for (int s = 0; s < n - u * len; ++s) {
            int k = 0;
            do {
                k = engine::Random::Range(0, N);
            } while (random[static_cast<std::size_t>(k)]);
            random[static_cast<std::size_t>(k)] = true;
        }
        // The runs hold 52 / len whole runs: later cards come at random once the deck is ordered,
        // which is decided here, before any card is made.
        const int capacity = (52 / len) * len;
        std::map<int, engine::Ref<Card>> kept;
        bool laterDraws = false;
        int runCards = 0;
        for (int p = 0; p < N; ++p) {
            const CardLevelData& data = cards[static_cast<std::size_t>(order[static_cast<std::size_t>(p)])];
            const bool sand = Lower(data.type) == "d";
            // Positions past the capacity get no entry in kept, which makes FlyPoolCard draw for
            // them later. Cards of type "d" are left out of the count.
            if (!sand && runCards >= capacity) {
                laterDraws = true;
                continue;
            }
            if (!sand) ++runCards;
            const bool isRandom = random[static_cast<std::size_t>(p)];
            // The cards are made in clearing order, not layout order; that is what lays
            // consecutive ranks along consecutive removals. A card marked face up in the layout is
            // not made the bonus card.
            Card* card = deck->GetCardFromLevelData(
                data, bonusWanted && data.id == bonusId && data.faceUp != 1, _drawSpecificPool, isRandom);
            // A random position is not recorded either, so FlyPoolCard finds nothing for it and
            // draws again.
            if (isRandom) {
                laterDraws = true;
            } else {
                kept[data.id] = engine::Ref<Card>(card);
            }
        }
        // "Has random card" means some position was left to be drawn again.
        if (laterDraws) {
            deck->FillNMCardListBySequence();
            deck->ClearSequenceList();
        }
        StartRoutine(
            FlyPoolCard(bonusWanted, bonusId, len, laterDraws, std::move(onComplete), std::move(kept)));
        return;
    }
    // Clears any list left on the deck, so that this deal does not continue an earlier one.
    if (deck != nullptr) {
        deck->ClearSequenceList();
        deck->SubSequenceLength = 1;
    }
    StartRoutine(FlyPoolCard(bonusWanted, bonusId, len, false, std::move(onComplete), {}));
}

// Flies the table in, one card a frame. The kept cards come by value, so the routine's frame holds
// its references to them across every wait. Cards missing from that map are drawn here.
engine::Routine LevelManager::FlyPoolCard(bool hasBonusCard, int bonusCardId, int subSequenceLength,
                                          bool hasRandomCard, std::function<void()> onComplete,
                                          std::map<int, engine::Ref<Card>> keptCards) {
    const float flightTime = 1.0f;
    co_await engine::Wait::Seconds(0.5f);
    if (!_levelData) co_return;
    const std::size_t count = _levelData->config.cards.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Tested again for each card, because the level data or the deck may have gone during the
        // wait before it.
        if (!_levelData || Deck.get() == nullptr) co_return;
        const CardLevelData data = _levelData->config.cards[i];
        // Counts cards in the air. Each landing takes one off, and the landing that reaches 0
        // starts the turning of the cards. Flights last a second and start a frame apart, so that
        // is normally the last card.
        ++FlyCardCount;
        Card* card = nullptr;
        if (auto it = keptCards.find(data.id); it != keptCards.end()) card = it->second.get();
        if (card == nullptr)
            card = Deck->GetCardFromLevelData(
                data, hasBonusCard && data.id == bonusCardId && data.faceUp != 1, _drawSpecificPool, false);
        if (card == nullptr) {
            // No flight will take this card off the count, so it is taken off here; otherwise the
            // count would not return to 0. The null entry keeps _pool at one entry for each layout
            // card.
            --FlyCardCount;
            _pool.emplace_back(nullptr);
            AddNewCardIndex(data.id);
            co_await engine::Wait::Frame();
            continue;
        }
        engine::Vector2 table =
            Translator ? Translator->LayoutToTable(data.x, data.y) : engine::Vector2(data.x, data.y);
        // Depth is halved and turned negative: a layout z of 4 becomes -2 on the table.
        const engine::Vector3 target(table.x, table.y, data.z * -0.5f);
        const float wasteX = StackTransform ? StackTransform->position().x : 0.0f;
        engine::Transform* t = card->transform();
        t->SetPosition({wasteX, 7.0f, target.z});
        // Cards bound for the right of the waste start rolled one way and those for the left the
        // other, so the two sides turn in as mirror images.
        t->SetLocalEulerAngles(target.x >= wasteX ? engine::Vector3(100, 180, -90)
                                                  : engine::Vector3(100, 180, 90));
        engine::Tween::Move(t, target, flightTime).OnComplete(this, [this] {
            if (--FlyCardCount == 0) StartRoutine(FaceUpCardAndFilpStack());
        });
        engine::Tween::LocalRotate(t, {0.0f, 180.0f, data.rotation}, flightTime);
        // A covered card lies face down whatever the layout says. The uncovered ones are stored
        // for FaceUpCardAndFilpStack to turn once everything has landed.
        if (!Uncovered(data)) {
            card->SetFaceUp(false, true);
        } else {
            card->SetFaceUp(data.faceUp == 1, true);
            faceUpCardStore.emplace_back(card);
        }
        // Set before AddCardToPool, which looks this index up in the layout's suit list.
        card->Index = data.id;
        // Earlier handlers are cleared first; one left over would make a single click count twice.
        card->CleanOnClickEvent();
        card->OnClickEvent.Add(this, &LevelManager::HandleClick);
        AddNewCardIndex(data.id);
        AddCardToPool(card);
        if (i + 1 < count) co_await engine::Wait::Frame();
    }
    // When hasRandomCard is set, GeneratePools has already filled the list, so it is not filled a
    // second time.
    if (subSequenceLength > 1 && !hasRandomCard && Deck) Deck->FillNMCardListBySequence();
    // A second pass, because both cards of a pair must be in the pool by now. The relation is
    // turned round: if card 7 lists 3 among its covers, card 3 gets 7 in its own Covers, so it
    // knows which cards it holds down.
    for (const CardLevelData& c : _levelData->config.cards) {
        for (int e : c.covers) {
            if (e == -1) continue;
            AddNewCardIndex(c.id);
            if (Card* under = getPoolCard(e)) under->Covers.push_back(c.id);
        }
    }
    if (onComplete) onComplete();
}

// Adds a dealt card to the table, turning it into a suit card first if the layout lists its index
// and it is a NormalCard. A null card is ignored here; FlyPoolCard stores its null placeholders
// itself.
void LevelManager::AddCardToPool(Card* card) {
    if (card == nullptr) return;
    card->CardPosition = CardPositionInLevel::POOL;
    if (_levelData && Deck) {
        const auto& suits = _levelData->config.suit;
        if (std::find(suits.begin(), suits.end(), card->Index) != suits.end())
            if (auto* normal = dynamic_cast<NormalCard*>(card)) Deck->ToSuitCard(normal);
    }
    _pool.emplace_back(card);
}

engine::Routine LevelManager::FaceUpCardAndFilpStack() {
    for (const auto& ref : faceUpCardStore) {
        if (Card* card = ref.get())
            engine::Tween::LocalRotate(card->TurnPart(), {0.0f, 180.0f, 0.0f}, 0.3f)
                .SetEase(engine::Ease::OutSine);
    }
    // The turn takes 0.3 s, so the table rests for half a second before GenerateStack goes on.
    co_await engine::Wait::Seconds(0.8f);
    GenerateStack();
}

// Starts a deal into the stock. A count of zero or less logs a warning and returns, and
// afterDealing is then not called. The gold back is set before the routine starts, so it is in
// force when cards are drawn.
void LevelManager::GenerateCardsInStock(int count, std::function<void()> afterDealing, bool addFirst) {
    if (count <= 0) {
        engine::Log::Warning("Trying to add less than one cards in the stock");
        return;
    }
    if (IsAtlantisLevel()) Deck::isGoldBack = true;
    StartRoutine(GenerateCardsInStockCo(count, std::move(afterDealing), addFirst, false));
}

// Deals the stock one card at a time, from a fixed hand if there is one and otherwise by random
// draws. Input is locked from the start, and the lock is lifted near the end.
engine::Routine LevelManager::GenerateCardsInStockCo(int count, std::function<void()> afterDealing,
                                                     bool addFirst, bool refillByVideo) {
    _canBeControlled = false;
    const float pause = CardDealingInterval;
    if (LevelUIManager* ui = LvlUIManager.get()) {
        ui->ToggleAddCard(false, false);
        ui->ToggleEndGame(false);
    }
    // A fixed stock is drawn first, from its last entry to its first (the first ends on top); an
    // entry that gives no card is left out, and a stock that cannot be read is dealt at random.
    std::vector<engine::Ref<Card>> fixed;
    bool useFixed = false;
    if (_drawSpecificHand) {
        std::shared_ptr<HandLevelData> hand = LevelLoader::GetHandLevel(CurrentLevel());
        if (hand && !hand->HandCards.empty() && Deck) {
            useFixed = true;
            for (auto it = hand->HandCards.rbegin(); it != hand->HandCards.rend(); ++it)
                if (Card* card = Deck->GetCardFromHandCardData(*it)) fixed.emplace_back(card);
        }
    }
    // For a fixed hand the number of cards actually made counts, so a left-out entry leaves no gap
    // in the row.
    const int n = useFixed ? static_cast<int>(fixed.size()) : count;
    const float d = QueueCardDistance;
    // Appending shifts the row's start left by n - 1 steps and then fills to the right. With x at
    // 2, three cards and a step of 0.5, the cards lie at 1, 1.5 and 2, so the last one lands on
    // the old position.
    if (!addFirst) {
        CurrentQueuePosition.x += -d * static_cast<float>(n - 1);
        CurrentQueuePosition.z += d * static_cast<float>(n - 1);
        _currentAddingPosition = CurrentQueuePosition;
    } else {
        // Adding at the front starts one step beyond the present left end and goes on left. From x
        // 2 with the same numbers the cards lie at 1.5, 1 and 0.5, and the row's start ends at
        // 0.5.
        CurrentQueuePosition.x -= d;
        CurrentQueuePosition.z += d;
        _currentAddingPosition = CurrentQueuePosition;
        CurrentQueuePosition.x += -d * static_cast<float>(n - 1);
        CurrentQueuePosition.z += d * static_cast<float>(n - 1);
    }
    if (useFixed) {
        for (const auto& ref : fixed) {
            co_await engine::Wait::Seconds(pause);
            if (Card* card = ref.get()) AddCardToStock(card, true, addFirst);
        }
    } else {
        std::vector<bool> special(static_cast<std::size_t>(std::max(count, 0)), false);
        // Starts at count - 2, so the last card dealt is not special and a deal of one has none.
        // _maxSpecialcardCount is used up by each success and carries over to later deals.
        for (int i = count - 2; i >= 0 && _maxSpecialcardCount > 0; --i) {
            if (engine::Random::value() <= ChanceOfGettingSpecialCard) {
                special[static_cast<std::size_t>(i)] = true;
                --_maxSpecialcardCount;
            }
        }
        (void)engine::Random::Range(1, 3);
        // In a refill by video, w is the place of the wild card among the first three cards. The
        // first such refill puts it at 0, so it is dealt first, and clears the flag in the player
        // record.
        int w = engine::Random::Range(0, 3);
        PlayerStatusData* status = PlayerStatusData::Instance;
        if (refillByVideo && status != nullptr && status->isFirstAdd3) {
            status->isFirstAdd3 = false;
            w = 0;
        }
        for (int i = 0; i < count; ++i) {
            if (!Deck) co_return;
            Card* card = nullptr;
            if (refillByVideo) {
                if (i == w) {
                    SpecialCard* wild = Deck->DrawSpecialCardWithType(CardType::WILD);
                    if (wild != nullptr) {
                        wild->isAdWildCard = true;
                        wild->SetNormalBG(Deck->GetTheme());
                    }
                    card = wild;
                } else {
                    card = Deck->DrawNormalCard(-1);
                }
            } else if (special[static_cast<std::size_t>(i)]) {
                card = Deck->DrawRandomSpecialCard();
            } else {
                card = Deck->DrawNormalCard(-1);
            }
            // The reference spans the pause; the card is fetched from it again afterwards instead
            // of trusting the raw pointer.
            engine::Ref<Card> drawn(card);
            co_await engine::Wait::Seconds(pause);
            if (Card* c = drawn.get()) AddCardToStock(c, true, addFirst);
        }
    }
    // The fixed hand serves one deal; a later one draws from the deck.
    _drawSpecificHand = false;
    co_await engine::Wait::Seconds(CardDealingSpeed);
    if (LevelUIManager* ui = LvlUIManager.get()) ui->ToggleLeftCardCount(true);
    // Control comes back when the waste has a card to play on; with an empty waste the lock stays
    // on.
    if (PeekStack() != nullptr) _canBeControlled = true;
    if (CardHintOn() && GetClickableCardCount() == 0) ShowCardHint();
    if (afterDealing) afterDealing();
}

// Puts one card into the stock and flies it to the current adding position. The back of _stock is
// its top, and that is the card that takes clicks. Appending moves this role to the new card,
// while adding at the front slips the card underneath and leaves the top alone.
void LevelManager::AddCardToStock(Card* cardToAdd, bool updateAddingPosition, bool addFirst) {
    if (cardToAdd == nullptr) return;
    if (!addFirst && !_stock.empty())
        if (Card* top = _stock.back().get()) top->ToggleInteractable(false);
    cardToAdd->CardPosition = CardPositionInLevel::STOCK;
    cardToAdd->SetFaceUp(false, true);
    engine::Transform* t = cardToAdd->transform();
    // Stock cards lie like table cards: turned half round, their back up.
    t->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    if (StockDealingTransform) t->SetPosition(StockDealingTransform->position());
    engine::Tween::Move(t, _currentAddingPosition, CardDealingSpeed);
    // The next card goes one step to the right and lower in z when appending, or left and higher
    // when adding at the front, matching the row laid out in GenerateCardsInStockCo.
    if (updateAddingPosition) {
        const float d = QueueCardDistance;
        _currentAddingPosition.x += addFirst ? -d : d;
        _currentAddingPosition.z += addFirst ? d : -d;
    }
    cardToAdd->CleanOnClickEvent();
    cardToAdd->OnClickEvent.Add(this, &LevelManager::HandleClick);
    if (addFirst) {
        const bool wasEmpty = _stock.empty();
        _stock.emplace_front(cardToAdd);
        // In an empty stock the card added at the front is also the top, so it has to take clicks.
        if (wasEmpty) {
            cardToAdd->ToggleInteractable(true);
        } else {
            engine::Log::Info("ToggleInteractable3");
        }
    } else {
        _stock.emplace_back(cardToAdd);
        cardToAdd->ToggleInteractable(true);
    }
    // Updated after the insertion, so the shown count includes this card.
    if (LevelUIManager* ui = LvlUIManager.get()) ui->ChangeLeftCardCount(GetStockCount());
}
