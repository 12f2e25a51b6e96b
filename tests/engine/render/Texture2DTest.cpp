#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/NullDevice.h"
#include "engine/render/RenderDevice.h"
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

// A picture only drawn (a map's backdrop) keeps no second copy of its pixels once on the device,
// and a new device still gets them.
TEST(Texture2DTest, ANonReadableImageGivesItsPixelsBackOnceUploaded) {
    Texture2D source(6, 4);
    source.SetPixel(2, 1, Color::red());
    const std::vector<uint8_t> png = source.EncodeToPNG();
    Texture2D shown;
    ASSERT_TRUE(shown.LoadImage(png, true));
    EXPECT_FALSE(shown.isReadable());
    EXPECT_EQ(shown.width(), 6);
    EXPECT_EQ(shown.GetPixel(2, 1), Color::clear());  // not readable
    RenderDevice::Install(std::make_unique<NullDevice>());
    EXPECT_NE(shown.deviceTexture(), 0);
    EXPECT_TRUE(shown.pixels().empty());
    RenderDevice::Install(std::make_unique<NullDevice>());  // the old texture id is dead
    EXPECT_NE(shown.deviceTexture(), 0);
    EXPECT_EQ(shown.width(), 6);
    EXPECT_TRUE(shown.pixels().empty());
    RenderDevice::Reset();

    Texture2D readable;
    ASSERT_TRUE(readable.LoadImage(png));
    EXPECT_NE(readable.deviceTexture(), 0);
    EXPECT_EQ(readable.GetPixel(2, 1), Color::red());
}

// Given back while not shown, an image is made again at its next draw, from its PNG when it
// keeps no pixels, with its size and sprite unchanged.
TEST(Texture2DTest, AReleasedDeviceTextureIsMadeAgainAtTheNextDraw) {
    Texture2D source(6, 4);
    source.SetPixel(2, 1, Color::red());
    const std::vector<uint8_t> png = source.EncodeToPNG();
    RenderDevice::Install(std::make_unique<NullDevice>());
    for (bool drawnOnly : {true, false}) {
        SCOPED_TRACE(drawnOnly);
        Texture2D shown;
        ASSERT_TRUE(shown.LoadImage(png, drawnOnly));
        const TextureId first = shown.deviceTexture();
        ASSERT_NE(first, 0);
        EXPECT_EQ(shown.deviceTexture(), first);
        shown.ReleaseDeviceTexture();
        const TextureId again = shown.deviceTexture();
        EXPECT_NE(again, 0);
        EXPECT_NE(again, first);
        EXPECT_EQ(shown.width(), 6);
        EXPECT_EQ(shown.height(), 4);
    }
    RenderDevice::Reset();
}

}  // namespace
