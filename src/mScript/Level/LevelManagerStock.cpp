// Stock refills, the stock's small layout operations and the card swap.
#include <algorithm>

#include "Scripts/AdManagerWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/Deck.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/Shop.h"
#include "mScript/Statistic/StatReporter.h"

namespace {

// Face indexes both tables by the enums' numeric values, so the order here has to follow CardSuit
// and CardRank.
const char* const kSuitNames[] = {"CLUB", "DIAMOND", "HEART", "SPADE"};
const char* const kRankNames[] = {"ACE",   "TWO",  "TRHEE", "FOUR", "FIVE",  "SIX",  "SEVEN",
                                  "EIGHT", "NINE", "TEN",   "JACK", "QUEEN", "KING", "SUIT"};

// A value outside the tables prints as "?" instead of reading past the end; suit 2 with rank 0
// gives "HEARTACE".
std::string Face(const NormalCard& card) {
    const int s = static_cast<int>(card.CardData.Suit);
    const int r = static_cast<int>(card.CardData.Rank);
    return std::string(s >= 0 && s < 4 ? kSuitNames[s] : "?") + (r >= 0 && r < 14 ? kRankNames[r] : "?");
}

// Ordinary reeds stop blocking once onShooting is set, while deep reeds block in either state.
bool BlocksRanks(const NormalCard& card) {
    const CardEffectType effect = card.CurrentEffectType();
    return (effect == CardEffectType::REEDS && !card.onShooting) || effect == CardEffectType::DEEP_REEDS;
}

// A rank next to `rank`, above or below with equal chance.
CardRank NextTo(const NormalCardData& data) {
    return engine::Random::value() > 0.5f ? data.Next() : data.Previous();
}

CardRank NextTo(int rank) {
    NormalCardData data(static_cast<CardRank>(rank), CardSuit::CLUB);
    return NextTo(data);
}

}  // namespace

// ---- refills ----

void LevelManager::AddFiveCards() {
    // A positive DisableTime turns the call away, and the next line sets it to 1.5, so a quick
    // second tap can't start another refill.
    if (DisableTime > 0.0f || inLighting) return;
    DisableTime = 1.5f;
    PlayerStatusData* status = PlayerStatusData::Instance;
    LevelUIManager* ui = LvlUIManager.get();
    if (status == nullptr) return;
    // The price warning takes the place of the refill when both refill counters of the player are
    // above zero, the level index is at least 7 and five cards were already given twice here.
    // Setting First3TimesAddCard makes this a one-time detour, and RisingPriceWarningStep later
    // calls back into this method.
    if (!status->First3TimesAddCard && GetCurrentLevelIndex() >= 7 && status->AddCardTimes > 0 &&
        status->AdAddCardTimes > 0 && _add5CardTimes >= 2) {
        status->First3TimesAddCard = true;
        if (ui != nullptr) {
            ui->ToggleBlockUserAction(false);
            ui->ShowTutorialText(
                engine::Localization::Get("Warning! are getting more and more expensive! Your "
                                          "coins will run out quickly!"),
                {0.0f, 200.0f, 0.0f});
            if (ui->SkipBtn) ui->SkipBtn->SetActive(true);
            if (ui->DarkMaskedImage) ui->DarkMaskedImage->gameObject()->SetActive(true);
            if (ui->TutorialArrowObject && ui->Add5CardButton)
                ui->TutorialArrowObject->transform()->SetPosition(
                    ui->Add5CardButton->transform()->position());
            if (ui->TutorialArrowObject) ui->TutorialArrowObject->SetActive(true);
            _warningStep = 1;
            if (ui->SkipButton) {
                ui->SkipButton->onClick.RemoveAll();
                ui->SkipButton->onClick.Add(this, &LevelManager::RisingPriceWarningStep);
            }
        }
        return;
    }
    const int price = ui ? static_cast<int>(ui->GetAddCardCost()) : 0;
    auto owned = status->Inventory.find(ItemType::AddFive);
    // Without an AddFive item the refill has to be paid. Nothing is dealt on this path directly:
    // the cards come from the first callback, so a failed payment leaves the stock as it was.
    if (owned == status->Inventory.end() || owned->second <= 0) {
        PlayerMoneyManager* money = _playerMoneyManagerRef.get();
        if (money == nullptr) return;
        // Both callbacks test this Ref before use, so they do nothing if the table is gone when
        // Pay runs them.
        engine::Ref<LevelManager> self(this);
        money->Pay(
            price,
            [self] {
                LevelManager* table = self.get();
                if (table == nullptr) return;
                table->GiveFiveCards();
                if (!table->Add5CardSamePrice)
                    if (LevelUIManager* u = table->LvlUIManager.get()) u->UpdateAddCardCost(false, true);
            },
            [self] {
                LevelManager* table = self.get();
                if (table == nullptr) return;
                // The first shortage of the level and of the player are reported.
                table->haveNoCharge = true;
                if (PlayerStatusData* s = PlayerStatusData::Instance) s->FirstInsufficientCoin = true;
                if (Shop* shop = Shop::Instance) shop->ShowMoneyPopUp();
            });
        return;
    }
    // Written straight into the record: no item-change event.
    --owned->second;
    if (ui != nullptr) {
        if (owned->second <= 0) {
            if (ui->Add5CardNum) ui->Add5CardNum->SetActive(false);
            if (!Add5CardSamePrice) ui->UpdateAddCardCost(false, true);
        } else {
            if (ui->Add5CardNum) ui->Add5CardNum->SetActive(true);
            if (ui->Add5CardNumText) ui->Add5CardNumText->SetText(std::to_string(owned->second));
            ui->UpdateAddCardCost(true, false);
        }
    }
    GiveFiveCards();
}

// Click handler of the warning, driven by _warningStep. Step 1 shows the second text and points at
// the three-card button; the next click takes the warning down and resumes the refill.
void LevelManager::RisingPriceWarningStep() {
    LevelUIManager* ui = LvlUIManager.get();
    if (ui == nullptr) return;
    if (_warningStep == 1) {
        _warningStep = 2;
        ui->ShowTutorialText(
            engine::Localization::Get("Use it rationally or try the for free to keep a healthy "
                                      "stock of your coins."),
            {0.0f, 200.0f, 0.0f});
        if (ui->TutorialArrowObject && ui->Add3CardButton)
            ui->TutorialArrowObject->transform()->SetPosition(ui->Add3CardButton->transform()->position());
        return;
    }
    _warningStep = 0;
    ui->ToggleBlockUserAction(true);
    ui->HideTutorialMessage();
    if (ui->TutorialArrowObject) ui->TutorialArrowObject->SetActive(false);
    if (ui->DarkMaskedImage) ui->DarkMaskedImage->gameObject()->SetActive(false);
    if (ui->SkipBtn) ui->SkipBtn->SetActive(false);
    if (ui->SkipButton) ui->SkipButton->onClick.Remove(this, &LevelManager::RisingPriceWarningStep);
    // The entry checks run again, but First3TimesAddCard is set by now, so the call passes over
    // the warning and heads for the item or the payment.
    AddFiveCards();
}

void LevelManager::GiveFiveCards() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    StatReporter* reporter = StatReporter::Instance;
    // The number of cards left on the table is noted at the first refill of either kind. This must
    // come before the increment, which would make the test fail.
    if (_add3AddTimes == 0 && _add5CardTimes == 0 && reporter != nullptr)
        reporter->currentFinishStat.handCards = GetCardCountOfNeedClean();
    ++_add5CardTimes;
    if (status != nullptr) {
        ++status->AddCardTimes;
        ++status->AddCardTimesForSale;
    }
    if (IsAtlantisLevel() && Deck) Deck->ToNomal();
    // ChangeACardToSuit picks from _stock, so it waits for the end of dealing to have the new
    // cards among its candidates.
    AddCardsToStock(
        5, [this] { ChangeACardToSuit(); }, false);
    if (reporter != nullptr) ++reporter->currentFinishStat.buyCardTimes;
}

namespace {
bool VideoReady() {
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    return ads != nullptr && ads->CheckIfAdLoaded(AdType::VIDEO);
}
}  // namespace

// Deals nothing itself. The timer stops for the video, and one of the two registered handlers
// starts it again: Add3CardsToStock, which deals, or Add3CardDismiss, which doesn't.
void LevelManager::AddThreeCards() {
    if (inLighting || !VideoReady()) return;
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    ads->CleanVideoAdCallBack();
    ads->SetVideoAdCallBack(true, nullptr, nullptr, AdAction(this, &LevelManager::Add3CardDismiss),
                            AdAction(this, &LevelManager::Add3CardsToStock));
    if (Timer) Timer->PauseTimer();
    ads->ShowVideo(true);
}

void LevelManager::Add3CardsToStock() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    StatReporter* reporter = StatReporter::Instance;
    if (IsAtlantisLevel() && Deck) Deck->ToNomal();
    if (Timer) Timer->ContinueTimer();
    bool ad3Card = false;
    if (status != nullptr) {
        // The first three-card refill adds 1 to the score and later ones add 3; at 2 or more, 2
        // are spent and ad3Card is set. From 0, the first refill leaves 1 without the flag, and
        // the second makes 4, sets the flag and leaves 2. _add3AddTimes must still hold the old
        // count here.
        status->Add3CardWildScore += _add3AddTimes == 0 ? 1 : 3;
        if (status->Add3CardWildScore >= 2) {
            status->Add3CardWildScore -= 2;
            ad3Card = true;
        }
    }
    if (_add3AddTimes == 0 && _add5CardTimes == 0 && reporter != nullptr)
        reporter->currentFinishStat.handCards = GetCardCountOfNeedClean();
    ++_add3AddTimes;
    _added3AddCards = true;
    AddCardsToStock(addCardVideoSale ? 5 : 3, nullptr, ad3Card);
    if (status != nullptr) ++status->AdAddCardTimes;
    if (reporter != nullptr) ++reporter->currentFinishStat.rewardCardTimes;
}

void LevelManager::Add3CardDismiss() {
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance) ads->CleanVideoAdCallBack();
    if (Timer) Timer->ContinueTimer();
}

// When a video is ready, ending is held back and the offer panel is shown; AddCardVdieoClose then
// leads on to EndGame. Without a video or a panel the game ends at once.
void LevelManager::EndGameClick() {
    LevelUIManager* ui = LvlUIManager.get();
    if (VideoReady() && ui != nullptr && ui->addCardVdieoElement) {
        ui->addCardVdieoElement->Show();
        return;
    }
    EndGame();
}

void LevelManager::AddCardVdieoWatch() {
    LevelUIManager* ui = LvlUIManager.get();
    if (VideoReady()) return;
    // No video any more: the cards come without one.
    if (ui != nullptr && ui->addCardVdieoElement) ui->addCardVdieoElement->Hide();
    AddCardsToStock(
        5, [this] { ChangeACardToSuit(); }, false);
    if (PlayerStatusData* status = PlayerStatusData::Instance) ++status->AdAddCardTimes;
}

void LevelManager::AddCardVdieoClose() {
    if (LevelUIManager* ui = LvlUIManager.get())
        if (ui->addCardVdieoElement) ui->addCardVdieoElement->Hide();
    EndGame();
}

// Dealing happens in a routine, so work that needs the new cards belongs in afterDealing, not
// after this call. A count of zero or less deals nothing and never runs afterDealing.
void LevelManager::AddCardsToStock(int count, std::function<void()> afterDealing, bool Ad3Card) {
    if (count <= 0) {
        engine::Log::Info("trying to add " + std::to_string(count) + " of cards");
        return;
    }
    engine::Ref<LevelManager> self(this);
    StartRoutine(GenerateCardsInStockCo(
        count,
        [self, afterDealing] {
            LevelManager* table = self.get();
            if (table == nullptr) return;
            table->_canBeControlled = true;
            if (afterDealing) afterDealing();
        },
        true, Ad3Card));
}

// Goes by CardPosition and not by the size of _pool, since UpdateInteractableCards marks a played
// card STACK without taking it out of _pool.
int LevelManager::GetCardCountOfNeedClean() const {
    int count = 0;
    for (const auto& ref : _pool)
        if (const Card* card = ref.get(); card && card->CardPosition == CardPositionInLevel::POOL) ++count;
    return count;
}

// ---- the stock's layout ----

void LevelManager::AddCardInsertStock(Card* card) {
    if (card == nullptr) return;
    if (_stock.empty()) {
        // Nothing to go under: the card becomes the stock's top.
        card->CardPosition = CardPositionInLevel::STOCK;
        card->transform()->SetPosition(CurrentQueuePosition);
        card->ToggleInteractable(true);
        _stock.emplace_back(card);
        if (LevelUIManager* ui = LvlUIManager.get()) ui->ChangeLeftCardCount(GetStockCount());
        _canBeControlled = true;
        return;
    }
    StartRoutine(AddCardInsertStockCo(engine::Ref<Card>(card)));
}

engine::Routine LevelManager::AddCardInsertStockCo(engine::Ref<Card> cardRef) {
    // The upper bound of Range is exclusive, so with several cards the top is never chosen. Of 5
    // cards k is 0 to 3, and the new card lands at index 1 to 4, under the old top.
    const int k = engine::Random::Range(0, GetStockCount() - 1);
    engine::Ref<Card> node = _stock[static_cast<std::size_t>(k)];
    Card* card = cardRef.get();
    if (card == nullptr) co_return;
    engine::Transform* t = card->transform();
    const engine::Vector3 to = node ? node->transform()->position() : CurrentQueuePosition;
    engine::Sequence show = engine::Sequence::Create();
    // Four yoyo legs make two pulses and end at the starting scale after 1.2 seconds. Then the
    // jump and the spin run together; -720 degrees is two full turns, so the angle ends where it
    // began.
    show.Append(engine::Tween::Scale(t, 1.2f, 0.3f).SetLoops(4, engine::LoopType::Yoyo));
    show.Append(engine::Tween::Jump(t, to, 5.0f, 1, 0.5f).SetEase(engine::Ease::Linear));
    show.Join(engine::Tween::LocalRotate(t, {0.0f, 0.0f, -720.0f}, 0.4f, engine::RotateMode::Add));
    co_await show.UntilDone();
    // Read again after the wait, as the card may have been destroyed during the animation.
    card = cardRef.get();
    if (card == nullptr) co_return;
    // The place is found again: the stock may have changed meanwhile.
    auto at = std::find(_stock.begin(), _stock.end(), node);
    const float d = QueueCardDistance;
    if (at == _stock.end()) {
        _stock.emplace_back(card);
    } else {
        // The cards from the bottom up to the chosen one step back by d, which frees the chosen
        // card's old place for the new one. With k = 1 in a stock of four, cards 0 and 1 move, the
        // new card becomes index 2 and the upper two stay put. The insert comes last because it
        // invalidates the iterators.
        for (auto it = _stock.begin(); it != std::next(at); ++it) {
            if (Card* c = it->get()) {
                engine::Vector3 p = c->transform()->position();
                c->transform()->SetPosition({p.x - d, p.y, p.z + d});
            }
        }
        _stock.insert(std::next(at), engine::Ref<Card>(card));
    }
    CurrentQueuePosition.x -= d;
    CurrentQueuePosition.z += d;
    if (LevelUIManager* ui = LvlUIManager.get()) ui->ChangeLeftCardCount(GetStockCount());
    _canBeControlled = true;
}

// Shifts the whole stock by one step, and CurrentQueuePosition with it, so the two keep their
// offset. A backward call reverses a forward one.
void LevelManager::ShuffleStock(bool forward) {
    const float d = forward ? QueueCardDistance : -QueueCardDistance;
    // Tweens with this id are finished first, because the loop adds to the current positions and
    // would otherwise start from a half-moved card.
    if (!forward) engine::Tween::Complete("FilpFromStockUndo");
    for (const auto& ref : _stock) {
        if (Card* card = ref.get()) {
            engine::Vector3 p = card->transform()->position();
            card->transform()->SetPosition({p.x + d, p.y, p.z - d});
        }
    }
    CurrentQueuePosition.x += d;
    CurrentQueuePosition.z -= d;
}

void LevelManager::SendCurrentHandCard(int fromWhere) {
    if (IsMasterLevel() && MasterCounter) MasterCounter->ChangeCurrentHandCard(PeekStack(), fromWhere);
}

// ---- the card swap ----

void LevelManager::ChangeACardToSuit() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (easyAddHandChange) {
        // Walking up from the bottom, the chance of marking a card with Index -3 grows with each
        // miss: 0.3, 0.7, then 1.1, which can't fail. A hit resets it, so at least one of three
        // neighbouring cards is marked.
        float x = 0.3f;
        for (const auto& ref : _stock) {
            Card* card = ref.get();
            if (card == nullptr) continue;
            if (engine::Random::value() <= x) {
                card->Index = -3;
                x = 0.3f;
            } else {
                x += 0.4f;
            }
        }
    } else if ((status != nullptr && status->NewUserScore > 30) || _add3AddTimes > 0) {
        const int count = GetStockCount();
        if (count == 0) return;
        // Picks one of the top two cards: with 6 in the stock, index 4 or 5. With a single card
        // the sum is -1 or 0, and max lifts it to 0.
        const int at = std::max(0, count - 2 + engine::Random::Range(0, 2));
        if (Card* card = _stock[static_cast<std::size_t>(std::min(at, count - 1))].get()) card->Index = -3;
    }
}

// Fits the card to what lies uncovered: it gathers the usable ranks, looks for the one that starts
// the longest run and gives the card a rank beside it. Without usable ranks a random uncovered
// card decides.
void LevelManager::ChangeCard(NormalCard* card) {
    if (card == nullptr || !Deck) return;
    std::vector<int> ranks;
    for (int id : _interactableCards) {
        auto* normal = dynamic_cast<NormalCard*>(getPoolCard(id));
        if (normal == nullptr || BlocksRanks(*normal)) continue;
        // A suit card has no rank to continue; it is left to the fallback below.
        if (normal->CardData.Rank == CardRank::SUIT) continue;
        ranks.push_back(static_cast<int>(normal->CardData.Rank));
    }
    if (ranks.empty()) {
        const int count = static_cast<int>(_interactableCards.size());
        if (count == 0) return;
        // A random start with wrap-around visits each uncovered card at most once: with 4 cards
        // and start 3 the order is 3, 0, 1, 2. The first NormalCard found decides.
        const int start = engine::Random::Range(0, count);
        for (int i = 0; i < count; ++i) {
            const int id = _interactableCards[static_cast<std::size_t>((start + i) % count)];
            auto* normal = dynamic_cast<NormalCard*>(getPoolCard(id));
            if (normal == nullptr) continue;
            const bool deep =
                normal->CurrentEffectType() == CardEffectType::DEEP_REEDS && !normal->onShooting;
            if (deep || normal->CardData.Rank == CardRank::SUIT) {
                Deck->ChangeCard(card, normal->CardData.Suit);
            } else {
                Deck->ChangeCard(card, NextTo(normal->CardData));
            }
            return;
        }
        return;
    }
    if (ranks.size() == 1) {
        Deck->ChangeCard(card, NextTo(ranks.front()));
        return;
    }
    // Tries the 13 ranks as the start of a run, beginning at a random one so that ties fall
    // differently. For ranks 3, 4, 5 and 9, starting at 3 or 5 gives a run of 3, at 4 a run of 2
    // and at 9 a run of 1. Whichever of 3 and 5 comes up first is kept, because a later equal run
    // doesn't replace it.
    const int s = engine::Random::Range(0, 13);
    int kept = -1;
    int best = -1;
    for (int step = 0; step < 13; ++step) {
        const int f = (s + step) % 13;
        auto it = std::find(ranks.begin(), ranks.end(), f);
        if (it == ranks.end()) continue;
        // One copy of the starting rank is taken out, so the run can return to that rank only if
        // another card carries it.
        std::vector<int> rest = ranks;
        rest.erase(rest.begin() + (it - ranks.begin()));
        const int run = GetComboCount(f, rest, 1);
        if (run > best) {
            best = run;
            kept = f;
        }
        if (run > 17) break;
    }
    if (kept >= 0) Deck->ChangeCard(card, NextTo(kept));
}

// Changes the stock's top card to fit a random uncovered card. False is returned for an empty
// stock alone; true also covers the cases where the card was left as it is.
bool LevelManager::ExchangeHandCard() {
    if (_stock.empty()) {
        engine::Log::Info("换牌失败，原因：手牌不足");
        return false;
    }
    Card* next = _stock.back().get();
    if (next == nullptr) return true;
    // The coming card already matches something uncovered, so there is no need to change it.
    if (FindAllCardsCouldBeClicked(next, nullptr)) {
        engine::Log::Info("换牌失败，原因：下一张已经可用");
        return true;
    }
    Card* chosen = GetAnInteractableCards();
    auto* target = dynamic_cast<NormalCard*>(chosen);
    if (target == nullptr) return true;
    auto* normal = dynamic_cast<NormalCard*>(next);
    if (normal == nullptr) {
        engine::Log::Info("换牌失败，原因：下一张特殊牌");
        return true;
    }
    engine::Log::Info("换牌成功，从" + Face(*normal));
    // The same choice as in ChangeCard: by suit for unshot deep reeds or a suit card, otherwise a
    // neighbouring rank.
    const bool deep = target->CurrentEffectType() == CardEffectType::DEEP_REEDS && !target->onShooting;
    if (deep || target->CardData.Rank == CardRank::SUIT) {
        Deck->ChangeCard(normal, target->CardData.Suit);
    } else {
        Deck->ChangeCard(normal, NextTo(target->CardData));
    }
    engine::Log::Info("换成：" + Face(*normal));
    return true;
}
