/*
 * Checks single cards made by the deck fixture: which waste card they match, how they turn, how
 * they look under the theme, how they wiggle and how surface effects lie on them. The matching
 * rules and the layout texts are tables of cases, each run as a test of its own on a fresh deck.
 * State such as FaceUp or the effect type changes within the call, while angles and hidden objects
 * follow over time. That is why Advance stands between a call and a check of what is seen.
 */
#include <gtest/gtest.h>

#include <string>

#include "mScript/Card/SpecialCards/LightningCard.h"
#include "mScript/Card/SpecialCards/WildCardData.h"
#include "tests/game/mScript/Card/CardTestFixture.h"

namespace {

using Effect = CardEffectType;

// One table card, one waste card and the expected answer. The text in what is printed on failure,
// as the case number alone says little.
struct MatchCase {
    const char* what;
    CardRank rank;
    CardSuit suit;
    Effect effect;
    // Turns the deep reeds rule round: without it such a card matches by suit only, with it by
    // rank only.
    bool onShooting;
    // The waste card: a special kind, or a normal rank and suit.
    CardType wasteType;
    // Read only when wasteType is NORMAL; the special cases carry filler values here.
    CardRank wasteRank;
    CardSuit wasteSuit;
    bool matches;
};

class MatchTest : public DeckTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchTest, TableCardOnWaste) {
    const MatchCase& c = GetParam();
    NormalCard* tableCard = Make(c.rank, c.suit);
    // NONE is skipped because a new card has no effect to switch.
    if (c.effect != Effect::NONE) tableCard->ToggleSurfaceEffect(c.effect, true);
    tableCard->onShooting = c.onShooting;
    Card* waste = nullptr;
    // Special cards come from the deck by type and have no rank or suit to choose, so they need a
    // path of their own.
    if (c.wasteType == CardType::NORMAL) {
        waste = Make(c.wasteRank, c.wasteSuit);
    } else {
        waste = deck->DrawSpecialCardWithType(c.wasteType);
    }
    ASSERT_NE(waste, nullptr);
    EXPECT_EQ(tableCard->Match(waste), c.matches) << c.what;
}

// Short name that keeps the table rows below readable.
constexpr auto N = CardType::NORMAL;
// Ranks match when they are one apart, and the circle closes between king and ace; equal ranks and
// a gap of two do not. A suit card matches by suit on either side, as table card or as waste. The
// deep reeds rows come in pairs: the five of clubs takes the nine of clubs but not the four of
// hearts, and under fire the reverse. Plain reeds and water leave the rank rule as it is.
INSTANTIATE_TEST_SUITE_P(
    Rules, MatchTest,
    ::testing::Values(MatchCase{"king on ace", CardRank::KING, CardSuit::CLUB, Effect::NONE, false, N,
                                CardRank::ACE, CardSuit::HEART, true},
                      MatchCase{"ace on king", CardRank::ACE, CardSuit::CLUB, Effect::NONE, false, N,
                                CardRank::KING, CardSuit::HEART, true},
                      MatchCase{"queen on king", CardRank::QUEEN, CardSuit::SPADE, Effect::NONE, false, N,
                                CardRank::KING, CardSuit::SPADE, true},
                      MatchCase{"five on five", CardRank::FIVE, CardSuit::CLUB, Effect::NONE, false, N,
                                CardRank::FIVE, CardSuit::HEART, false},
                      MatchCase{"five on seven", CardRank::FIVE, CardSuit::CLUB, Effect::NONE, false, N,
                                CardRank::SEVEN, CardSuit::HEART, false},
                      MatchCase{"suit card on same suit", CardRank::SUIT, CardSuit::HEART, Effect::NONE,
                                false, N, CardRank::SEVEN, CardSuit::HEART, true},
                      MatchCase{"suit card on other suit", CardRank::SUIT, CardSuit::HEART, Effect::NONE,
                                false, N, CardRank::SEVEN, CardSuit::SPADE, false},
                      MatchCase{"five on suit card of clubs", CardRank::FIVE, CardSuit::CLUB, Effect::NONE,
                                false, N, CardRank::SUIT, CardSuit::CLUB, true},
                      MatchCase{"five on suit card of diamonds", CardRank::FIVE, CardSuit::CLUB, Effect::NONE,
                                false, N, CardRank::SUIT, CardSuit::DIAMOND, false},
                      MatchCase{"any card on wild", CardRank::NINE, CardSuit::HEART, Effect::NONE, false,
                                CardType::WILD, CardRank::ACE, CardSuit::CLUB, true},
                      MatchCase{"no card on lightning", CardRank::NINE, CardSuit::HEART, Effect::NONE, false,
                                CardType::LIGHTNING, CardRank::ACE, CardSuit::CLUB, false},
                      MatchCase{"deep reeds by suit", CardRank::FIVE, CardSuit::CLUB, Effect::DEEP_REEDS,
                                false, N, CardRank::NINE, CardSuit::CLUB, true},
                      MatchCase{"deep reeds not by rank", CardRank::FIVE, CardSuit::CLUB, Effect::DEEP_REEDS,
                                false, N, CardRank::FOUR, CardSuit::HEART, false},
                      MatchCase{"deep reeds under fire by rank", CardRank::FIVE, CardSuit::CLUB,
                                Effect::DEEP_REEDS, true, N, CardRank::FOUR, CardSuit::HEART, true},
                      MatchCase{"deep reeds under fire not by suit", CardRank::FIVE, CardSuit::CLUB,
                                Effect::DEEP_REEDS, true, N, CardRank::NINE, CardSuit::CLUB, false},
                      MatchCase{"reeds by rank", CardRank::FIVE, CardSuit::CLUB, Effect::REEDS, false, N,
                                CardRank::SIX, CardSuit::HEART, true},
                      MatchCase{"water by rank", CardRank::FIVE, CardSuit::CLUB, Effect::WATER, false, N,
                                CardRank::SIX, CardSuit::HEART, true},
                      MatchCase{"water with wild", CardRank::FIVE, CardSuit::CLUB, Effect::WATER, false,
                                CardType::WILD, CardRank::ACE, CardSuit::CLUB, true}));

TEST_F(DeckTest, NullCardDataLogsWithTheirTexts) {
    NormalCardData data(CardRank::FIVE, CardSuit::CLUB);
    // Null is answered with false and a log line, not a crash. The two calls log different texts,
    // and the second one ends in a space that belongs to the expected string.
    EXPECT_FALSE(data.Match(nullptr));
    EXPECT_FALSE(data.MatchRank(nullptr));
    EXPECT_TRUE(log().Contains("Trying matching null card data"));
    EXPECT_TRUE(log().Contains("trying to match null card data "));
    // Equal faces are still different records.
    NormalCardData same(CardRank::FIVE, CardSuit::CLUB);
    EXPECT_FALSE(data.Equals(same));
    EXPECT_TRUE(data.Equals(data));
}

TEST_F(DeckTest, FaceTurnsAndTheStoredFace) {
    NormalCard* card = Make(CardRank::FIVE, CardSuit::CLUB);
    Step();
    ASSERT_TRUE(card->FaceUp);
    // The stored face is now down. The next call turns the card up without storing it, which is
    // what gives RestoreFaceUp something to go back to.
    card->SetFaceUp(false, true);  // at once, and remembered
    EXPECT_FALSE(card->FaceUp);
    EXPECT_FALSE(card->originalFaceUp);
    // The turning part stands at 0 degrees face down and at 180 face up.
    EXPECT_NEAR(card->TurnPart()->localEulerAngles().y, 0.0f, 0.01f);
    card->SetFaceUp(true, false);  // animated
    // The flag flips at the call, while the angle needs the 0.6 s that follow. Game logic can
    // therefore rely on FaceUp during a turn.
    EXPECT_TRUE(card->FaceUp);
    Advance(0.6);
    EXPECT_NEAR(card->TurnPart()->localEulerAngles().y, 180.0f, 0.5f);
    card->RestoreFaceUp();
    EXPECT_FALSE(card->FaceUp);
    Advance(0.6);
    EXPECT_NEAR(card->TurnPart()->localEulerAngles().y, 0.0f, 0.5f);
    // A turn that is already there does nothing.
    card->SetFaceUp(false, false);
    // This call asks for an animated turn, so a tween under the flip id would show that the card
    // was turned again for nothing.
    EXPECT_FALSE(engine::Tween::IsTweening(card->FlipId()));
}

TEST_F(DeckTest, ATenMovesItsBackMarks) {
    NormalCard* nine = Make(CardRank::NINE, CardSuit::HEART);
    // An untouched nine supplies the template's places, so the test holds no copy of those
    // numbers.
    const float x0 = nine->rankBack0->transform()->localPosition().x;
    const float x1 = nine->rankBack1->transform()->localPosition().x;
    NormalCard* ten = Make(CardRank::TEN, CardSuit::HEART);
    EXPECT_FLOAT_EQ(ten->rankBack0->transform()->localPosition().x, 0.8f);
    EXPECT_FLOAT_EQ(ten->rankBack1->transform()->localPosition().x, -0.3f);
    // Back to another rank: the template's places again.
    ten->CardData.Rank = CardRank::JACK;
    // Changing the rank alone draws nothing; SetCardLook applies it. It must also put the marks
    // back, or a card that was once a ten would keep the shifted places.
    ten->SetCardLook(deck->GetTheme());
    EXPECT_FLOAT_EQ(ten->rankBack0->transform()->localPosition().x, x0);
    EXPECT_FLOAT_EQ(ten->rankBack1->transform()->localPosition().x, x1);
}

TEST_F(DeckTest, LookComesFromTheTheme) {
    NormalCard* card = Make(CardRank::QUEEN, CardSuit::DIAMOND);
    // Sprite names end in the rank's number, so a queen gives 12.
    EXPECT_EQ(card->RankRenderer->sprite()->name, "r12");
    EXPECT_EQ(card->CornerRankRenderer->sprite()->name, "sr12");
    EXPECT_EQ(card->SuitIconRenderer->sprite()->name, "diamond");
    EXPECT_EQ(card->CardBackRenderer->sprite()->name, "back");
    // The card keeps its suit but loses its rank picture, and the large suit picture, whose name
    // starts with b, appears.
    deck->ToSuitCard(card);
    EXPECT_FALSE(card->RankRenderer->gameObject()->activeSelf());
    EXPECT_EQ(card->SuitRenderer->sprite()->name, "bdiamond");
    EXPECT_TRUE(card->SuitIcon0Renderer->gameObject()->activeSelf());
}

TEST_F(DeckTest, TwoTapsWithinTheWiggleGiveOneWiggle) {
    NormalCard* card = Make(CardRank::TWO, CardSuit::SPADE);
    Step();
    card->Wiggle();
    Advance(0.4);
    card->Wiggle();
    EXPECT_TRUE(card->wiggling);
    // The second call replaces the running tween. Two at once on the same transform would work
    // against each other.
    EXPECT_EQ(engine::Tween::PlayingTweens(engine::TweenId(card->transform())).size(), 1u);
    Advance(0.6);
    // This is 1.0 s after the first tap and 0.6 s after the second. A wiggle is over within 0.9 s,
    // so one that had not been restarted would have ended by now.
    EXPECT_TRUE(card->wiggling) << "the second tap started it again";
    Advance(0.3);
    EXPECT_FALSE(card->wiggling);
}

// The three flags are the effect objects expected to be active, which is not the same as the
// current type: deep reeds show the plain reeds as well.
struct EffectCase {
    const char* text;
    Effect current;
    bool reeds, deep, water;
};

class EffectStringTest : public DeckTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectStringTest, FromLayoutText) {
    const EffectCase& c = GetParam();
    NormalCard* card = Make(CardRank::FIVE, CardSuit::CLUB);
    // The text is applied to a card that has no effect yet, as when a layout is loaded.
    card->InitEffectFromString(c.text, deck->Effects);
    EXPECT_EQ(card->CurrentEffectType(), c.current) << c.text;
    EXPECT_EQ(card->ReedEffect->gameObject()->activeSelf(), c.reeds);
    EXPECT_EQ(card->DeepReedEffect->gameObject()->activeSelf(), c.deep);
    EXPECT_EQ(card->WaterEffect->gameObject()->activeSelf(), c.water);
}

// Lower case is accepted, as "r" shows, and a text that names no surface effect, such as "S",
// leaves the card bare instead of failing.
INSTANTIATE_TEST_SUITE_P(Texts, EffectStringTest,
                         ::testing::Values(EffectCase{"DR", Effect::DEEP_REEDS, true, true, false},
                                           EffectCase{"r", Effect::REEDS, true, false, false},
                                           EffectCase{"W", Effect::WATER, false, false, true},
                                           EffectCase{"S", Effect::NONE, false, false, false},
                                           EffectCase{"", Effect::NONE, false, false, false}));

TEST_F(DeckTest, EffectsGoLayerByLayer) {
    NormalCard* card = Make(CardRank::FIVE, CardSuit::CLUB);
    card->ToggleSurfaceEffect(Effect::DEEP_REEDS, true);
    // A card holds one effect at a time. The second is refused with a warning and not kept for
    // later: the steps below go from DEEP_REEDS to REEDS to NONE, and WATER does not turn up.
    card->ToggleSurfaceEffect(Effect::WATER, true);
    EXPECT_TRUE(log().Contains(
        engine::LogLevel::Warning,
        "Trying to card to a new effect when there's already an existing effect of DEEP_REEDS"));
    card->ToggleSurfaceEffect(Effect::DEEP_REEDS, false);
    // Removing deep reeds uncovers plain reeds, so clearing such a card takes two removals.
    EXPECT_EQ(card->CurrentEffectType(), Effect::REEDS);
    card->ToggleSurfaceEffect(Effect::REEDS, false);
    EXPECT_EQ(card->CurrentEffectType(), Effect::NONE);
    // The type is NONE at once, but the reeds object is given time for its clip to play before it
    // must be hidden.
    Advance(1.0);
    EXPECT_FALSE(card->ReedEffect->gameObject()->activeSelf()) << "the split clip hides the reeds";
}

}  // namespace
