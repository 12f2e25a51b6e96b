/*
 * Builds a Deck on its own game object for each test. The card templates are registered before the
 * deck is made, and the wild weight is set before Init is given the level's address, so a test can
 * change the level and call Init again.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "mScript/Card/CardTemplates.h"
#include "mScript/Card/Deck.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/Card/SpecialCards/SpecialCard.h"
#include "mScript/Level/LevelInfo.h"
#include "tests/support/Harness.h"

// A deck on its own, with the card templates the level scene registers.
class DeckTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        CardTemplates::Register();
        deck = engine::GameObject::Create("Deck")->AddComponent<Deck>();
        level.WildWeight = 100.0f;
        deck->Init(true, &level);
    }

    NormalCard* Make(CardRank rank, CardSuit suit) {
        // The card still comes off the deck, so each call uses up one draw.
        NormalCard* card = deck->DrawNormalCard(-1);
        card->CardData.Rank = rank;
        card->CardData.Suit = suit;
        card->SetCardLook(deck->GetTheme());
        return card;
    }

    Deck* deck = nullptr;
    LevelInfo level;
};
