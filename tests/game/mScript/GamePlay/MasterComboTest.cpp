/*
 * Feeds cards to the master combo row and checks how its targets are built, met, broken, undone
 * and paid for. Model draws a sequence for a kind and a level index, SetFirstCard begins an
 * attempt, and ChangeCurrentHandCard then either lengthens CurrentLength or restarts the attempt.
 * The results are read from the targets, the dots and the coins of the player status singleton,
 * which has to exist before a sequence is completed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "tests/game/mScript/Card/CardTestFixture.h"

namespace {

// The master row of the level scene, with cards from a deck of its own.
class MasterComboTest : public DeckTest {
  protected:
    void SetUp() override {
        DeckTest::SetUp();
        engine::GameObject::Create("Status")->AddComponent<PlayerStatusData>();
        engine::GameObject::Create("Money")->AddComponent<PlayerMoneyManager>();
        engine::GameObject* canvas = engine::Templates::Instantiate("leveltablecanvas");
        ASSERT_NE(canvas, nullptr);
        master = canvas->GetComponentInChildren<MasterCombo>(true);
        ASSERT_NE(master, nullptr);
        // The row shares these eight dots between hidden leading ones and targets, for example 2
        // hidden and 6 targets, so the two lengths add up to 8 in the length cases.
        ASSERT_EQ(master->comboDots.size(), 8u);
        master->gameObject()->SetActive(true);
    }
    // A sequence of the kind at the level index, its draws set to `p0` where the kind draws.
    // The table hands over half the level cost of 1000.
    void Model(int kind, int levelIndex, int p0 = -1) {
        // Without the reset, the card of the previous sequence would still be set while the next
        // one is drawn.
        master->CurrentCard.reset();
        master->RandomModel(500, levelIndex, kind);
        // The write comes after the draw. Kinds 2 and 4 still follow it, because they build their
        // targets only when the first card arrives. A p0 of -1 keeps the drawn value.
        if (p0 >= 0) (*master->parameters)[0] = p0;
    }
    NormalCard* Card(int num, CardSuit suit = CardSuit::CLUB) {
        // Card numbers run from 1 to 13 and ranks from 0, so the king, 13, is cast from 12.
        return Make(static_cast<CardRank>(num - 1), suit);
    }
    std::vector<int> Nums() const {
        std::vector<int> out;
        for (const TargetCard& t : master->TargetList)
            out.push_back(t.Num);
        return out;
    }
    int LitDots() const {
        // The walk goes over targets, not dots, so the hidden leading dots are left out. A target
        // without a dot is skipped, and only full opacity counts as lit.
        int lit = 0;
        for (int i = 0; i < master->AllLength; ++i)
            if (ComboDot* dot = master->DotOfTarget(i); dot && dot->CurrentOpacity() == 1.0f) ++lit;
        return lit;
    }
    int HiddenDots() const {
        int hidden = 0;
        for (const auto& dot : master->comboDots)
            if (!dot->gameObject()->activeSelf()) ++hidden;
        return hidden;
    }
    static float Coins() { return PlayerStatusData::Instance->CurrentMoney; }

    MasterCombo* master = nullptr;
};

TEST_F(MasterComboTest, TheLengthsFollowTheLevelIndexAndTheKind) {
    struct Case {
        int levelIndex, kind, all, start;
    };
    // The columns are level index, kind, number of targets and number of hidden dots. The same
    // kind changes length with the level: kind 1 has six targets at index 20 and three at index
    // 34.
    const Case cases[] = {
        {20, 1, 6, 2}, {20, 2, 7, 1}, {20, 4, 7, 1}, {20, 6, 4, 4}, {21, 3, 3, 5}, {13, 5, 4, 4},
        {34, 1, 3, 5}, {38, 3, 5, 3}, {39, 2, 6, 2}, {45, 4, 5, 3}, {47, 6, 4, 4}, {9, 5, 5, 3},
    };
    for (const Case& c : cases) {
        Model(c.kind, c.levelIndex);
        EXPECT_EQ(master->AllLength, c.all) << "level " << c.levelIndex << " kind " << c.kind;
        EXPECT_EQ(master->StartLength, c.start) << "level " << c.levelIndex << " kind " << c.kind;
        EXPECT_EQ(HiddenDots(), c.start);
    }
}

TEST_F(MasterComboTest, NumberKindsBuildFromTheAttemptsFirstCardAndWrapAroundTheKing) {
    struct Case {
        int kind, direction, first;
        std::vector<int> targets;
    };
    // Direction 0 counts up and 1 counts down. Kind 2 swings between the first card and its
    // neighbour, while kind 4 runs on, so 2 going down gives 2, 1, 13, 12 and so on.
    const Case cases[] = {
        {2, 0, 13, {13, 1, 13, 1, 13, 1, 13}},
        {2, 1, 1, {1, 13, 1, 13, 1, 13, 1}},
        {4, 0, 12, {12, 13, 1, 2, 3, 4, 5}},
        {4, 1, 2, {2, 1, 13, 12, 11, 10, 9}},
    };
    for (const Case& c : cases) {
        Model(c.kind, 20, c.direction);
        EXPECT_TRUE(master->TargetList.empty()) << "no targets before the first waste card";
        master->SetFirstCard(Card(c.first));
        EXPECT_EQ(Nums(), c.targets) << "kind " << c.kind;
        EXPECT_EQ(master->CurrentLength, 1) << "the first card meets the first target";
        EXPECT_EQ(LitDots(), 1);
    }
    // The last case is still loaded: its targets are 2, 1, 13, 12, 11, 10, 9, so index 2 is the
    // king and index 4 the jack.
    EXPECT_EQ(master->DotOfTarget(2)->_CardNum->text(), "K");
    EXPECT_EQ(master->DotOfTarget(4)->_CardNum->text(), "J");
}

TEST_F(MasterComboTest, ATapThatMissesRestartsAndMayLightTheFirstDotAtOnce) {
    Model(3, 23);  // four targets s, s+1, s+2, s+3
    (*master->parameters)[0] = 2;
    // The targets are replaced by hand to agree with the pinned start of 2, which gives the cards
    // below known answers.
    master->TargetList = {{"", "", 2}, {"", "", 3}, {"", "", 4}, {"", "", 5}};
    master->SetFirstCard(Card(2));
    // The second argument tells how the card came: 1 is a plain tap that can break the attempt, 2
    // an effect that cannot, and 3 the wild booster, which brings no card.
    master->ChangeCurrentHandCard(Card(3), 1);
    EXPECT_EQ(master->CurrentLength, 2);
    // The next target is 4, so a 2 misses and the length drops to 0. The same card then meets the
    // first target and makes it 1.
    master->ChangeCurrentHandCard(Card(2), 1);
    EXPECT_EQ(master->CurrentLength, 1) << "the breaking card starts the next attempt";
    EXPECT_EQ(LitDots(), 1);
    // A 9 misses the second target, 3, and the first, 2, so nothing stays lit.
    master->ChangeCurrentHandCard(Card(9), 1);
    EXPECT_EQ(master->CurrentLength, 0);
    EXPECT_EQ(LitDots(), 0);
    // A take by an effect that always matches does not break the attempt.
    master->ChangeCurrentHandCard(Card(2), 1);
    master->ChangeCurrentHandCard(Card(11), 2);
    EXPECT_EQ(master->CurrentLength, 1);
    // A wild card from the booster meets any target.
    master->ChangeCurrentHandCard(nullptr, 3);
    EXPECT_EQ(master->CurrentLength, 2);
}

TEST_F(MasterComboTest, CompletionPaysHalfTheCostOnceAndUndoCannotTakeItBack) {
    Model(3, 21);  // three targets
    // The start is random, so the cards are counted from it: s, s + 1 and s + 2 meet the three
    // targets.
    const int s = (*master->parameters)[0];
    const float before = Coins();
    master->SetFirstCard(Card(s));
    master->ChangeCurrentHandCard(Card(s + 1), 1);
    master->ChangeCurrentHandCard(Card(s + 2), 1);
    EXPECT_TRUE(master->isComplete);
    EXPECT_FLOAT_EQ(Coins(), before + 500.0f);
    EXPECT_EQ(LitDots(), 3);
    // An undo, a further tap and a stock flip all have to leave the finished row alone. The coins
    // are compared again below to catch a second payment.
    master->UndoCombo();
    master->ChangeCurrentHandCard(Card(s), 1);
    master->FlipFromStockClear();
    EXPECT_TRUE(master->isComplete);
    EXPECT_EQ(LitDots(), 3);
    EXPECT_FLOAT_EQ(Coins(), before + 500.0f);

    Model(3, 21);
    EXPECT_FALSE(master->isComplete) << "a new level draws a new sequence";
}

TEST_F(MasterComboTest, UndoRestoresTheSnapshotAndSharesTheDraws) {
    Model(1, 20);
    const std::vector<TargetCard> targets = master->TargetList;
    // This kind has its targets before any card is played, so the first card can be chosen to fit.
    // Targets name suits as text and cards use the enum, hence the translation, with diamond as
    // the remaining case.
    const CardSuit first = targets[0].Suit == "SPADE"   ? CardSuit::SPADE
                           : targets[0].Suit == "CLUB"  ? CardSuit::CLUB
                           : targets[0].Suit == "HEART" ? CardSuit::HEART
                                                        : CardSuit::DIAMOND;
    master->SetFirstCard(Card(5, first));
    ASSERT_EQ(master->CurrentLength, 1);
    master->ChangeCurrentHandCard(Card(6, first), 1);  // the same suit twice breaks the alternation
    EXPECT_EQ(master->CurrentLength, 1);
    // Only the hand change leaves a snapshot; setting the first card leaves none.
    ASSERT_EQ(master->UndoStack.size(), 1u);
    EXPECT_EQ(master->UndoStack.top().parameters, master->parameters) << "the live array, not a copy";
    master->UndoCombo();
    EXPECT_EQ(master->CurrentLength, 1);
    EXPECT_EQ(LitDots(), 1);
    // With an empty stack the call has to return without touching the length.
    master->UndoCombo();  // nothing left to take back
    EXPECT_EQ(master->CurrentLength, 1);
}

TEST_F(MasterComboTest, OneColourShowsTheSuitsThatMetItUntilTheAttemptBreaks) {
    Model(5, 23, 0);  // red
    // The targets were drawn before the parameter was pinned, so their colour has to be set to red
    // separately.
    for (TargetCard& t : master->TargetList)
        t.Color = "r";
    master->SetFirstCard(Card(4, CardSuit::HEART));
    master->ChangeCurrentHandCard(Card(9, CardSuit::DIAMOND), 1);
    using I = MasterCombo::ImageToNum;
    EXPECT_EQ(master->ImageList[0], static_cast<int>(I::heart));
    EXPECT_EQ(master->ImageList[1], static_cast<int>(I::diamond));
    EXPECT_EQ(master->DotOfTarget(1)->CurrentImage, static_cast<int>(I::diamond));
    // A spade is black, so it breaks the attempt and cannot start a new red one either. The length
    // is 0 and the suit images go back to plain red dots.
    master->ChangeCurrentHandCard(Card(9, CardSuit::SPADE), 1);
    EXPECT_EQ(master->CurrentLength, 0);
    for (int image : master->ImageList)
        EXPECT_EQ(image, static_cast<int>(I::_redDot));
    // The snapshot from before the spade holds the images as well as the length, so both suits
    // return.
    master->UndoCombo();
    EXPECT_EQ(master->ImageList[1], static_cast<int>(I::diamond));
    EXPECT_EQ(master->CurrentLength, 2);
}

TEST_F(MasterComboTest, SpecialCardsMeetNoTargetAndAnAttemptBegunOnOneHasNone) {
    Model(2, 20, 0);
    SpecialCard* lightning = deck->DrawSpecialCardWithType(CardType::LIGHTNING);
    ASSERT_NE(lightning, nullptr);
    master->SetFirstCard(lightning);
    // Kind 2 counts from the number of the first card, and the lightning card gives it none to
    // build on.
    EXPECT_TRUE(master->TargetList.empty());
    EXPECT_FALSE(master->CheckCard(Card(4)));
    EXPECT_EQ(master->CurrentLength, 0);
    // The next tapped card starts a proper attempt.
    master->ChangeCurrentHandCard(Card(4), 1);
    EXPECT_EQ(Nums(), (std::vector<int>{4, 5, 4, 5, 4, 5, 4}));
    EXPECT_EQ(master->CurrentLength, 1);
    // A wild card as an attempt's first card lights the first dot.
    Model(4, 20, 0);
    master->SetFirstCard(deck->DrawSpecialCardWithType(CardType::WILD));
    EXPECT_EQ(master->CurrentLength, 1);
    // Past the last target nothing meets.
    Model(6, 20);
    // Kind 6 has four targets at this level, indices 0 to 3, so a length of 4 points one past the
    // end and CheckCard must refuse before reading there.
    master->CurrentLength = 4;
    EXPECT_FALSE(master->CheckCard(Card(1, CardSuit::SPADE)));
}

}  // namespace
