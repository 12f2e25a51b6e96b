/*
 * Checks two timed effects, the item icons that fly into the bag and the jackpot reel that rolls
 * to a multiplier. The icon tests build a small bag bar, call JumpIcon and then compare JumpCount
 * with a timeline of launches and landings while time is stepped. The reel tests feed the reel
 * frames of different lengths and check where its label rests and how often its end callbacks run.
 * Both effects must come out the same whatever the frame boundaries, so the checks sit a little
 * after each expected moment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "mScript/UI/AnimationScript/JACKPOT.h"
#include "tests/app/economy/EconomyFixture.h"

namespace {

class FlyEffectsTest : public EconomyTest {
  protected:
    // The map bar's bag group: the bag first, the islands button beside it.
    engine::UIPanel* MakeBag(bool shown) {
        // The name "Bar" lets a test find the whole group by its root and destroy it.
        auto* canvas = engine::GameObject::Create<engine::RectTransform>("Bar");
        canvas->AddComponent<engine::Canvas>();
        auto* group = engine::GameObject::Create<engine::RectTransform>("BagAndIsland", canvas->transform());
        engine::GameObject::Create<engine::RectTransform>("BagPos", group->transform())
            ->transform()
            ->SetLocalPosition({600, -300, 0});
        islands = engine::GameObject::Create<engine::RectTransform>("Islands", group->transform());
        auto* panel = group->AddComponent<engine::UIPanel>();
        // A hidden bag is the case in which the flight must open the panel and close it again; a
        // shown one must be left open.
        if (!shown) panel->Hide(true);
        start = engine::GameObject::Create<engine::RectTransform>("From", canvas->transform())->transform();
        return panel;
    }
    // Counts icons launched and not yet landed. Icons still waiting for their turn are left out,
    // which is why a call for three reads 1 at first.
    static int Flying() { return JumpItemIconToBag::instance->JumpCount; }
    // Both pointers are null until MakeBag has run.
    engine::GameObject* islands = nullptr;
    engine::Transform* start = nullptr;
};

TEST_F(FlyEffectsTest, IconsLaunchAFifthOfASecondApartLandASecondLaterAndTheBagClosesAfterTheLast) {
    engine::UIPanel* bag = MakeBag(false);
    // The three icons launch at 0, 0.2 and 0.4 s and land at 1.0, 1.2 and 1.4 s. The checks at
    // 0.25, 0.45, 1.05 and 1.45 s therefore see 2, 3, 2 and 0 in the air.
    JumpItemIconToBag::instance->JumpIcon(ItemType::Hammer, 3, start, nullptr, false);
    EXPECT_TRUE(bag->IsVisible()) << "opened for the flight";
    EXPECT_FALSE(islands->activeSelf());
    EXPECT_EQ(Flying(), 1);
    Advance(0.25);
    EXPECT_EQ(Flying(), 2);
    Advance(0.2);
    EXPECT_EQ(Flying(), 3);
    Advance(0.6);  // 1.05 s: the first has landed
    EXPECT_EQ(Flying(), 2);
    EXPECT_TRUE(bag->IsVisible());
    Advance(0.4);  // 1.45 s: the last has landed
    EXPECT_EQ(Flying(), 0);
    EXPECT_FALSE(bag->IsVisible());
    EXPECT_FALSE(islands->activeSelf());
    // This reaches 2.05 s, past the half second that follows the last landing at 1.4 s.
    Advance(0.6);
    EXPECT_TRUE(islands->activeSelf()) << "the islands button is back half a second later";
}

TEST_F(FlyEffectsTest, ASecondFlightWaitsAndKeepsTheBagOpenUntilItsOwnIconsLand) {
    engine::UIPanel* bag = MakeBag(false);
    JumpItemIconToBag::instance->JumpIcon(ItemType::Hammer, 1, start, nullptr, false);
    Advance(0.5);
    // Asked for at 0.5 s, this icon launches at 0.8 s and lands at 1.8 s. The first one lands at
    // 1.0 s, when the bag must not close because another icon is still on its way.
    JumpItemIconToBag::instance->JumpIcon(ItemType::Axe, 1, start, nullptr, false);
    EXPECT_EQ(Flying(), 1) << "the second waits 0.3 s";
    Advance(0.35);
    EXPECT_EQ(Flying(), 2);
    Advance(0.3);  // the first has landed
    EXPECT_EQ(Flying(), 1);
    EXPECT_TRUE(bag->IsVisible());
    Advance(0.8);
    EXPECT_EQ(Flying(), 0);
    EXPECT_FALSE(bag->IsVisible());
}

TEST_F(FlyEffectsTest, AnOpenBagStaysOpenAndBoosterCardsFlyLarge) {
    engine::UIPanel* bag = MakeBag(true);
    JumpItemIconToBag::instance->JumpIcon(ItemType::Undo, 1, start, nullptr, false);
    engine::Transform* icon = nullptr;
    // Icons are children of the jumper. Inactive ones are passed over, and as only one was
    // launched, the match left at the end is the one in flight.
    for (engine::Transform* t : JumpItemIconToBag::instance->transform()->children())
        if (t->gameObject()->name() == "Icon" && t->gameObject()->activeSelf()) icon = t;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->localScale().x, 30.0f);
    Advance(1.5);
    EXPECT_TRUE(bag->IsVisible());
}

TEST_F(FlyEffectsTest, NothingFliesForNoIconsAKindWithoutItemOrNoBag) {
    // The popup's transform serves as the starting point because start is not set before MakeBag.
    JumpItemIconToBag::instance->JumpIcon(ItemType::Hammer, 2, Popup().transform(), nullptr, false);
    EXPECT_EQ(Flying(), 0) << "no bag in the scene";
    MakeBag(false);
    JumpItemIconToBag::instance->JumpIcon(ItemType::Hammer, 0, start, nullptr, false);
    JumpItemIconToBag::instance->JumpIcon(ItemType::Hammer, -3, start, nullptr, false);
    JumpItemIconToBag::instance->JumpIcon(ItemType::None, 2, start, nullptr, false);
    EXPECT_EQ(Flying(), 0);
    // A refused call must leave no flight state behind, or the next real flight would begin with
    // the bag marked as set.
    EXPECT_FALSE(JumpItemIconToBag::instance->setBag);
}

TEST_F(FlyEffectsTest, AStaleBagIsLookedUpAgain) {
    MakeBag(true);
    JumpItemIconToBag::instance->JumpIcon(ItemType::Hammer, 1, start, nullptr, false);
    // Longer than a whole flight, so no icon is in the air when the bar goes.
    Advance(1.5);
    // The jumper still holds a position in the destroyed bar. A frame passes before a bar with the
    // same names is built, and the next call has to find the new one.
    engine::GameObject::Destroy(engine::GameObject::Find("Bar"));
    Step();
    MakeBag(true);
    JumpItemIconToBag::instance->JumpIcon(ItemType::Hammer, 1, start, nullptr, false);
    EXPECT_EQ(Flying(), 1);
    EXPECT_TRUE(JumpItemIconToBag::instance->DefaultBagPosition);
}

// The reel, at frame steps of any length.
class ReelTest : public EconomyTest {
  protected:
    // Each reel gets a canvas of its own, so destroying its root removes everything made here.
    // Returns null when the template cannot be instantiated.
    JACKPOT* MakeReel() {
        auto* canvas = engine::GameObject::Create<engine::RectTransform>("ReelCanvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* reel = engine::Templates::Instantiate("Widget - Jackpot", canvas->transform());
        return reel ? reel->GetComponent<JACKPOT>() : nullptr;
    }
};

TEST_F(ReelTest, TheLastLabelRestsOnTheMultiplierAndTheEndRunsOnceAtAnyStep) {
    struct Case {
        const char* name;
        // Maps the frame number to that frame's length in seconds.
        std::function<double(int)> step;
    };
    const Case cases[] = {{"1/64", [](int) { return 1.0 / 64.0; }},
                          {"1/10", [](int) { return 0.1; }},
                          {"uneven", [](int i) { return i % 3 == 0 ? 0.21 : (i % 3 == 1 ? 0.003 : 0.047); }}};
    // The uneven case mixes frames of 0.21 s with frames of 0.003 s. A reel that moved a fixed
    // amount per frame, or ran past its stop on a long one, would miss the resting place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JACKPOT* reel = MakeReel();
        ASSERT_NE(reel, nullptr);
        int ended = 0;
        double endedAt = -1.0;
        reel->Show(7, [&] {
            ++ended;
            endedAt = engine::Time::unscaledTimeAsDouble();
        });
        const double from = engine::Time::unscaledTimeAsDouble();
        // Twelve seconds take 768 frames at 1/64 s and about 120 at 0.1 s, so the limit of 2000
        // only matters if time stops advancing. The loop runs on well past the end so that a
        // second callback would be counted.
        for (int i = 0; i < 2000 && engine::Time::unscaledTimeAsDouble() - from < 12.0; ++i)
            engine::Engine::StepWith(c.step(i));
        EXPECT_EQ(ended, 1);
        // Two labels take turns, so the parity of the last loop tells which one ends in view: ten
        // loops would end on label 1, nine on label 0.
        const int last = (reel->turntableLoopTimes - 1) % 2;
        engine::RectTransform* label = reel->multiples[static_cast<std::size_t>(last)].get();
        EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "x 7");
        EXPECT_FLOAT_EQ(label->anchoredPosition().y, JACKPOT::kRest);
        EXPECT_GT(endedAt - from, 2.0) << "it rolls for its running time";
        EXPECT_LT(endedAt - from, 6.0);
        engine::GameObject::Destroy(reel->transform()->root()->gameObject());
        Step();
    }
}

TEST_F(ReelTest, ASecondCallerWhileItRollsIsToldAtTheSameEnd) {
    JACKPOT* reel = MakeReel();
    int a = 0, b = 0;
    reel->Show(3, [&] { ++a; });
    Advance(0.5);
    // The reel is already rolling. This call must neither drop the first callback nor lose its
    // own; both run once at the end.
    reel->Show(3, [&] { ++b; });
    Advance(8.0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

}  // namespace
