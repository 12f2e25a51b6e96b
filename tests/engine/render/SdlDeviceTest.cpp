#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/render/ImageShrink.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/SoftwareWindow.h"

using namespace engine;

namespace {

class SdlDeviceTest : public test::SoftwareWindowTest {};

using test::ExpectNear;

// Copies one to one from opaque pixels skip blending; any pixel that is not opaque keeps it.
TEST_F(SdlDeviceTest, OnlyFullyOpaqueRegionsAreCopiedWithoutBlending) {
    OpenWindow(200, 100);
    // 24 x 16: opaque red left of column 12 but for a hole at (3, 5); half-transparent green from it.
    TextureId t = Image(24, 16,
                        {{SDL_Rect{0, 0, 12, 16}, {255, 0, 0, 255}},
                         {SDL_Rect{3, 5, 1, 1}, {0, 0, 0, 0}},
                         {SDL_Rect{12, 0, 12, 16}, {0, 255, 0, 128}}});
    struct Case {
        const char* what;
        SDL_Rect src;  // drawn one to one at (10, 10)
        int x, y;      // where to look on screen
        int r, g, b;
    };
    const std::vector<Case> cases = {
        {"opaque only", {4, 0, 8, 16}, 12, 12, 255, 0, 0},
        {"a hole inside", {0, 0, 12, 16}, 13, 15, 0, 0, 255},
        {"one column past the opaque part", {4, 0, 9, 16}, 18, 12, 0, 128, 127},
        {"transparent only", {12, 0, 12, 16}, 15, 12, 0, 128, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int frame = 0; frame < 2; ++frame) {
            Draw(t, 24, 16, c.src, SDL_Rect{10, 10, c.src.w, c.src.h});
            ExpectNear(Pixel(c.x, c.y), c.r, c.g, c.b);
            ExpectNear(Pixel(5, 5), 0, 0, 255);
        }
    }
}

// Art is made for a 1080-pixel-high screen: image files load at the window's size, and again
// when the window grows, so they are never drawn blurred from a smaller copy.
TEST_F(SdlDeviceTest, ImagesLoadAtTheSizeTheWindowDrawsThem) {
    OpenWindow(1280, 720);
    const std::string path = DataFile("art.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 300, 150, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);

    int w = 0, h = 0;
    TextureId small = device->LoadTexture(path);
    ASSERT_TRUE(device->TextureSize(small, w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);

    int generation = RenderDevice::generation();
    SDL_SetWindowSize(window.sdl(), 1920, 1080);
    window.PumpEvents();
    device->Prepare();
    EXPECT_NE(RenderDevice::generation(), generation);  // every texture is to be loaded again
    EXPECT_FALSE(device->TextureSize(small, w, h));
    TextureId full = device->LoadTexture(path);
    ASSERT_TRUE(device->TextureSize(full, w, h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 150);

    // Larger than the art: the file's own size; smaller again: what is loaded stays.
    generation = RenderDevice::generation();
    SDL_SetWindowSize(window.sdl(), 2560, 1440);
    window.PumpEvents();
    device->Prepare();
    SDL_SetWindowSize(window.sdl(), 640, 360);
    window.PumpEvents();
    device->Prepare();
    EXPECT_EQ(RenderDevice::generation(), generation);
    EXPECT_TRUE(device->TextureSize(full, w, h));
}

// An image file shrunk while it is read goes straight into its texture: the same pixels as the
// whole file decoded and shrunk, colours in their places and transparent parts still transparent.
TEST_F(SdlDeviceTest, ImageFilesShrunkWhileReadKeepTheirPixels) {
    OpenWindow(1280, 720);  // two thirds of the art's size
    const std::string path = DataFile("gradient.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 300, 150, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(x * 255 / 299);
            p[1] = static_cast<Uint8>(y * 255 / 149);
            p[2] = static_cast<Uint8>(x + 2 * y);
            p[3] = x < 180 ? 255 : 0;
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    const TextureId t = device->LoadTexture(path);
    int w = 0, h = 0;
    ASSERT_TRUE(device->TextureSize(t, w, h));
    ASSERT_EQ(w, 200);
    ASSERT_EQ(h, 100);
    SDL_Surface* expected = ImageShrink::Shrink(IMG_Load(path.c_str()), device->imageScale());
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(expected->w, 200);
    SDL_Surface* want = SDL_ConvertSurfaceFormat(expected, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(expected);
    ASSERT_NE(want, nullptr);

    Draw(t, w, h, SDL_Rect{0, 0, w, h}, SDL_Rect{0, 0, w, h});
    for (int y = 0; y < 100; y += 7)
        for (int x : {0, 37, 85, 118, 130, 160, 199}) {
            SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
            const auto* p = static_cast<const Uint8*>(want->pixels) + y * want->pitch + x * 4;
            if (x < 118)
                ExpectNear(Pixel(x, y), p[0], p[1], p[2]);
            else if (x >= 122)
                ExpectNear(Pixel(x, y), 0, 0, 255);  // the blue ground through the clear part
        }
    SDL_FreeSurface(want);
}

// A picture loaded only to be drawn (a map's backdrop) is kept at the size the window draws it,
// as image files are, and shows its own colours; one the game reads and writes keeps its size.
TEST_F(SdlDeviceTest, DrawnOnlyPicturesAreKeptAtTheirDrawnSize) {
    OpenWindow(1280, 720);
    Texture2D source(300, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 300; ++x)
            source.SetPixel(
                x, y, x < 150 ? Color::FromBytes(200, 40, 10, 255) : Color::FromBytes(10, 60, 220, 255));
    const std::vector<uint8_t> png = source.EncodeToPNG();

    Texture2D shown;
    ASSERT_TRUE(shown.LoadImage(png, true));
    const TextureId drawn = shown.deviceTexture();
    int w = 0, h = 0;
    ASSERT_TRUE(device->TextureSize(drawn, w, h));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    EXPECT_EQ(shown.width(), 300);  // the picture's own size, as the game sees it
    Draw(drawn, w, h, SDL_Rect{0, 0, w, h}, SDL_Rect{0, 0, w, h});
    ExpectNear(Pixel(20, 50), 200, 40, 10);
    ExpectNear(Pixel(180, 50), 10, 60, 220);
    ExpectNear(Pixel(250, 50), 0, 0, 255);

    // Bytes that stop half way are no picture: the one shown stays.
    const std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    EXPECT_FALSE(shown.LoadImage(cut, true));
    EXPECT_EQ(shown.deviceTexture(), drawn);
    EXPECT_EQ(shown.width(), 300);

    // A window as high as the art: made again from the kept PNG, at its own size.
    SDL_SetWindowSize(window.sdl(), 1920, 1080);
    window.PumpEvents();
    device->Prepare();
    ASSERT_TRUE(device->TextureSize(shown.deviceTexture(), w, h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 150);
    Draw(shown.deviceTexture(), w, h, SDL_Rect{0, 0, w, h}, SDL_Rect{0, 0, w, h});
    ExpectNear(Pixel(20, 50), 200, 40, 10);
    ExpectNear(Pixel(280, 50), 10, 60, 220);

    Texture2D readable;
    ASSERT_TRUE(readable.LoadImage(png));
    ASSERT_TRUE(device->TextureSize(readable.deviceTexture(), w, h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 150);
}

}  // namespace
