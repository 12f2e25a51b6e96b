#include <gtest/gtest.h>

#include "engine/render/TextCache.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

using TextCacheTest = test::EngineTest;

// At a scene change every text goes, those of the last picture too: the next scene's first frame
// makes the ones it shows, and the old ones never stand beside them.
TEST_F(TextCacheTest, ReleaseAllDropsEveryTextThenTheyAreMadeAgain) {
    TextCache::Reset();
    const TextCache::Entry& first = TextCache::Get("Level 12", 24, false);
    TextCache::Get("Play", 30, true);
    ASSERT_EQ(TextCache::size(), 2u);
    const int width = first.width;
    TextCache::Release(0.0);  // drawn in the last frame: kept
    EXPECT_EQ(TextCache::size(), 2u);
    TextCache::ReleaseAll();
    EXPECT_EQ(TextCache::size(), 0u);
    EXPECT_EQ(TextCache::Get("Level 12", 24, false).width, width);
    EXPECT_EQ(TextCache::size(), 1u);
}

}  // namespace
