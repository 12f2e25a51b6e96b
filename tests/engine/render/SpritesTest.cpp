#include <gtest/gtest.h>

#include "engine/render/Sprites.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Sprites are process-wide; start each case from the generated art alone.
class SpritesTest : public test::EngineTest {
  protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        Sprites::Reset();
    }
};

// Card themes share sprite names; each theme is its own atlas, apart from the global set.
TEST_F(SpritesTest, NamedAtlasesKeepTheirOwnSprites) {
    const Sprite* global = Sprites::Find("WildBG");
    const Sprite* theme1 = Sprites::FindInAtlas("cards1", "WildBG");
    const Sprite* theme2 = Sprites::FindInAtlas("cards2", "WildBG");
    ASSERT_NE(global, nullptr);
    ASSERT_NE(theme1, nullptr);
    ASSERT_NE(theme2, nullptr);
    EXPECT_NE(theme1->atlas, global->atlas);
    EXPECT_NE(theme1->atlas, theme2->atlas);
    EXPECT_EQ(Sprites::FindInAtlas("cards1", "WildBG"), theme1);  // read once
    EXPECT_NE(Sprites::FindInAtlas("sales", "0"), nullptr);
    // A theme's sprites do not leak into the global set.
    EXPECT_EQ(Sprites::Find("WildBG"), global);
}

TEST_F(SpritesTest, AnAtlasNameNeverPicksAnotherFile) {
    for (const char* name : {"../cards", "themes/cards1", "", "missing"}) {
        EXPECT_EQ(Sprites::FindInAtlas(name, "WildBG"), nullptr) << name;
    }
    EXPECT_TRUE(log().Contains("Sprite atlas \"missing\" not found"));
    EXPECT_EQ(Sprites::FindInAtlas("cards1", "NoSuchSprite"), nullptr);
}

}  // namespace
