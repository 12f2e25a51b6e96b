/*
 * Follows the coin burst on the frame clock and checks when its callback, the payment, is made.
 * The fixture builds the money manager, the settings UI with its coin counter and the shared burst
 * from its template, then runs a frame for the burst's Start. Play scatters the coins, lets them
 * rest, flies them to the counter and pays when the first arrives. Times are measured from the
 * call of Play.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/UI/AnimationScript/CoinBlastTemplate.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "tests/support/Harness.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// A reward window's canvas with the shared burst in it, and the settings UI's coin counter.
class CoinBlastTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        money = GameObject::Create("PlayerMoneyManager")->AddComponent<PlayerMoneyManager>();
        GameObject* settings = GameObject::Create<RectTransform>("PlayerSettingsUI");
        auto* ui = settings->AddComponent<PlayerSettingsUI>();
        GameObject* counter = GameObject::Create<RectTransform>("CoinSymbol", settings->transform());
        counter->transform()->SetLocalPosition({600, 400, 0});
        // Set before the first frame: the fixture never assigns the burst's endPosition, yet it
        // must point to this counter after Start.
        ui->CoinSymbol = counter->transform();

        canvasObject = GameObject::Create<RectTransform>("RewardCanvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        // The template is instantiated by name below, so it has to be registered first.
        CoinBlastTemplate::Register();
        blast = engine::Templates::Instantiate(CoinBlastTemplate::kName, canvasObject->transform())
                    ->GetComponent<NewCoinBlast>();
        ui->newCoinBlast = blast;
        Step();  // its Start
    }
    engine::Transform* counter() const { return PlayerSettingsUI::Instance->CoinSymbol.get(); }

    PlayerMoneyManager* money = nullptr;
    GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    NewCoinBlast* blast = nullptr;
};

TEST_F(CoinBlastTest, TemplateHasCoins) {
    // An empty list would let the loop below pass without checking a coin.
    ASSERT_FALSE(blast->coins.empty());
    for (const auto& coin : blast->coins)
        EXPECT_TRUE(coin);
    EXPECT_EQ(blast->endPosition.get(), counter());
}

TEST_F(CoinBlastTest, CoinsLandInTheRingThenTheFirstArrivalPaysOnce) {
    blast->transform()->SetLocalPosition({-100, 50, 0});
    // The counter 800 px above: a flight of about a second.
    counter()->SetPosition(blast->transform()->position() + Vector3(0, 800, 0));
    const float start = engine::Time::time();
    int paid = 0;
    float paidAt = -1;
    // Stays -1 if the callback never runs, which keeps "not paid" apart from "paid with no coin
    // hidden".
    int hiddenWhenPaid = -1;
    blast->Play([&] {
        ++paid;
        paidAt = engine::Time::time();
        hiddenWhenPaid = 0;
        // A coin that has arrived is scaled to zero, so this counts the arrivals at the moment of
        // payment.
        for (const auto& coin : blast->coins)
            hiddenWhenPaid += coin->localScale().x == 0.0f ? 1 : 0;
    });
    EXPECT_EQ(canvas->sortingLayerName(), "Foreground");

    // Landed, hopped and resting: 1 s + 0.3 s, before the 0.05 s rest ends.
    Advance(1.32);
    std::vector<Vector2> landed;
    for (const auto& coin : blast->coins) {
        const Vector2 p = coin->anchoredPosition();
        EXPECT_GE(p.x, -330.0f);
        EXPECT_LE(p.x, 330.0f);
        EXPECT_GE(p.y, -242.0f);
        EXPECT_LE(p.y, -126.0f);
        EXPECT_NEAR(coin->localScale().x, 1.0f, 1e-3f);
        landed.push_back(p);
    }
    // The ring is spread round, not a heap.
    EXPECT_LT(landed.front().x * landed[landed.size() / 2].x, 0.0f);
    EXPECT_EQ(paid, 0);

    Advance(3.0);
    EXPECT_EQ(paid, 1);
    // Scatter, hop and rest take 1.35 s and the flight about one more, so an early payment fails
    // here.
    EXPECT_GT(paidAt - start, 1.35f + 1.0f);
    EXPECT_EQ(hiddenWhenPaid, 0);  // no coin had arrived before: the first one pays
    for (const auto& coin : blast->coins)
        EXPECT_EQ(coin->localScale(), Vector3::zero());
    // The burst began at (-100, 50) and goes back to zero by itself, and the counter's pulse
    // leaves its scale at one.
    EXPECT_EQ(blast->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(counter()->localScale(), Vector3::one());
}

TEST_F(CoinBlastTest, NullCallbackStillPulsesTheCounterAndPlaysTheParticle) {
    blast->Play(nullptr);
    bool pulsed = false;
    // The pulse is short, so it is looked for on each frame for up to four seconds instead of at a
    // fixed time.
    for (int i = 0; i < 64 * 4 && !pulsed; ++i) {
        Step();
        pulsed = engine::Tween::IsTweening(NewCoinBlast::kPulseId);
    }
    EXPECT_TRUE(pulsed);
    EXPECT_GT(money->particleInterval, 0.0f);
}

TEST_F(CoinBlastTest, NewPlayDoesNotStopARunningOne) {
    int first = 0, second = 0;
    blast->Play([&] { ++first; });
    Advance(0.5);
    // The second burst starts half a second into the first, while its coins are still scattering;
    // both callbacks must still come, once each.
    blast->Play([&] { ++second; });
    Advance(4.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(CoinBlastTest, WithoutCoinsPaysAtOnce) {
    blast->coins.clear();
    int paid = 0;
    blast->Play([&] { ++paid; });
    // No frame runs in between: without coins the callback is made inside Play.
    EXPECT_EQ(paid, 1);
}

TEST_F(CoinBlastTest, StartingOnTheCounterStillArrivesAfterTheHop) {
    // With no distance to cover the flight takes no time, so payment falls at the end of the rest:
    // not yet at 1.34 s, done by 1.39 s.
    blast->transform()->SetPosition(counter()->position());
    const float start = engine::Time::time();
    int paid = 0;
    float paidAt = -1;
    blast->Play([&] {
        ++paid;
        paidAt = engine::Time::time();
    });
    Advance(1.34);
    EXPECT_EQ(paid, 0);
    Advance(0.05);
    EXPECT_EQ(paid, 1);
    // The payment can fall up to one frame, 1/64 s, away from 1.35 s.
    EXPECT_NEAR(paidAt - start, 1.35f, 1.0f / 64.0f + 1e-4f);
}
