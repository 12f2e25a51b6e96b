#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Sprites.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

TEST(Texture2DTest, PngRoundTripKeepsEveryPixel) {
    Texture2D image(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.SetPixel(x, y, Color::FromBytes(x * 50, y * 100, 7, 255 - x * 40));
    std::vector<uint8_t> png = image.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    Texture2D back;
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.height(), 3);
    EXPECT_EQ(back.pixels(), image.pixels());
}

TEST(Texture2DTest, BytesThatAreNotPngLeaveTheImageAlone) {
    Texture2D image(2, 2);
    image.SetPixel(1, 1, Color::red());
    EXPECT_FALSE(image.LoadImage({1, 2, 3, 4, 5}));
    EXPECT_FALSE(image.LoadImage({}));
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.GetPixel(1, 1), Color::red());
    EXPECT_EQ(image.GetPixel(9, 9), Color::clear());  // outside reads as clear
}

TEST(Texture2DTest, SpriteCoversTheWholeTexture) {
    Texture2D image(40, 20);
    const Sprite* s = Sprites::Create(&image, "portrait");
    EXPECT_EQ(s->size(), Vector2(40, 20));
    EXPECT_FALSE(s->placeholder);
}

}  // namespace
