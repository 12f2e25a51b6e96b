#include <gtest/gtest.h>

#include <string>

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "tests/support/Harness.h"

namespace {

class LevelUIManagerTest : public engine::test::EngineTest {};

TEST_F(LevelUIManagerTest, MoneyDisplayFormats) {
    const struct {
        float amount;
        const char* shown;
    } cases[] = {
        {0.0f, "FREE"},    {0.05f, "FREE"},    {-0.05f, "FREE"},   {0.1f, "0"},
        {100.0f, "100"},   {1500.0f, "1,500"}, {9999.0f, "9,999"}, {10000.0f, "10K"},
        {12500.0f, "12K"}, {13500.0f, "14K"},  {14499.0f, "14K"},  {2500000.0f, "2500K"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelUIManager::MoneyDisplay(c.amount), c.shown) << c.amount;
}

TEST_F(LevelUIManagerTest, PearlCountTruncates) {
    const struct {
        int pearls;
        const char* shown;
    } cases[] = {
        {0, "0"},          {9999, "9999"},    {10000, "10.0K"},      {123456, "123.4K"},   {999999, "999.9K"},
        {1000000, "1.0M"}, {1299999, "1.2M"}, {999999999, "999.9M"}, {1234567890, "1.2B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelUIManager::PearlCountChange(c.pearls), c.shown) << c.pearls;
}

TEST_F(LevelUIManagerTest, CameraRuleKeepsWideScreensAndGrowsTallOnes) {
    EXPECT_FLOAT_EQ(LevelUIManager::CameraSizeFor(1920, 1080, 5.4f), 5.4f);
    EXPECT_FLOAT_EQ(LevelUIManager::CameraSizeFor(2560, 1080, 5.4f), 5.4f);
    EXPECT_NEAR(LevelUIManager::CameraSizeFor(1024, 768, 5.4f), 6.667f, 0.001f);
    EXPECT_NEAR(LevelUIManager::CameraSizeFor(1080, 1920, 5.4f), 15.802f, 0.001f);
}

}  // namespace
