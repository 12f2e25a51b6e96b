#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "tests/engine/render/SoftwareWindow.h"

using namespace engine;

namespace {

class SizedCopiesTest : public test::SoftwareWindowTest {
  protected:
    void SetUp() override {
        SoftwareWindowTest::SetUp();
        OpenWindow(200, 100);
        ASSERT_NE(device->sizedCopies(), nullptr);
    }

    TextureId Make(int w, int h, SDL_Color c) { return Image(w, h, {{SDL_Rect{1, 1, w - 2, h - 2}, c}}); }
    // The inside of a Make image (within its frame) over the screen rect.
    void Frame(TextureId texture, int texW, int texH, SDL_Rect to, Color tint = Color::white()) {
        Draw(texture, texW, texH, SDL_Rect{1, 1, texW - 2, texH - 2}, to, tint);
    }
};

using test::ExpectNear;

// Scaled or tinted quads are drawn from copies; they must look as if drawn directly in every
// frame: opaque copies are drawn without blending, one-colour ones as fills, the rest blended.
TEST_F(SizedCopiesTest, ScaledAndTintedQuadsLookTheSameFromTheirCopies) {
    struct Case {
        const char* what;
        SDL_Color left, right;  // the two halves of the image's inside
        Color tint;
        int r, g, b;  // expected in the middle of the left half
    };
    const std::vector<Case> cases = {
        {"opaque", {255, 0, 0, 255}, {255, 255, 0, 255}, Color::white(), 255, 0, 0},
        {"one colour", {255, 0, 0, 255}, {255, 0, 0, 255}, Color::white(), 255, 0, 0},
        {"half transparent", {0, 255, 0, 128}, {0, 0, 0, 128}, Color::white(), 0, 128, 127},
        {"half transparent, one colour", {0, 255, 0, 128}, {0, 255, 0, 128}, Color::white(), 0, 128, 127},
        {"tinted", {255, 255, 255, 255}, {0, 0, 0, 255}, Color(1, 0.5f, 0, 1), 255, 128, 0},
        {"faded", {255, 0, 0, 255}, {0, 0, 0, 255}, Color(1, 1, 1, 0.5f), 128, 0, 127},
        {"faded, one colour", {255, 0, 0, 255}, {255, 0, 0, 255}, Color(1, 1, 1, 0.5f), 128, 0, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextureId t = Image(34, 10, {{SDL_Rect{1, 1, 16, 8}, c.left}, {SDL_Rect{17, 1, 16, 8}, c.right}});
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            Frame(t, 34, 10, SDL_Rect{20, 20, 128, 60}, c.tint);
            ExpectNear(Pixel(50, 50), c.r, c.g, c.b);
            ExpectNear(Pixel(10, 10), 0, 0, 255);  // outside: the ground
        }
        device->DestroyTexture(t);
    }
}

// A wash of one colour per row (a shade, a door over the screen) keeps its rows' colours instead of
// a window-sized copy, and still looks as drawn directly: the blend between its bands, a tint,
// a fade, a flip.
TEST_F(SizedCopiesTest, AWashOfOneColourPerRowKeepsOnlyItsRows) {
    TextureId t =
        Image(10, 10, {{SDL_Rect{0, 0, 10, 5}, {255, 0, 0, 255}}, {SDL_Rect{0, 5, 10, 5}, {0, 255, 0, 255}}});
    struct Case {
        const char* what;
        Color tint;
        bool flipped;
        SDL_Color top, middle, bottom;  // at y = 10, 50 and 90, x = 100
    };
    // Ten rows over a hundred: y = 50 samples 4.55 rows down, 55% of the way into the green.
    const std::vector<Case> cases = {
        {"as it is", Color::white(), false, {255, 0, 0, 255}, {115, 140, 0, 255}, {0, 255, 0, 255}},
        {"tinted", Color(1, 0.5f, 1, 1), false, {255, 0, 0, 255}, {115, 70, 0, 255}, {0, 128, 0, 255}},
        {"faded", Color(1, 1, 1, 0.5f), false, {128, 0, 127, 255}, {58, 70, 127, 255}, {0, 128, 127, 255}},
        {"upside down", Color::white(), true, {0, 255, 0, 255}, {140, 115, 0, 255}, {255, 0, 0, 255}},
    };
    int w = 0, h = 0;
    device->OutputSize(w, h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            DrawList list;
            list.Clear(w, h);
            const float y0 = static_cast<float>(h - 100), y1 = static_cast<float>(h);  // y up: rows 0 to 99
            Vector2 pts[4] = {{0, y0}, {0, y1}, {200, y1}, {200, y0}};
            const float top = c.flipped ? 1.0f : 0.0f, bottom = 1.0f - top;
            Vector2 uvs[4] = {{0, bottom}, {0, top}, {1, top}, {1, bottom}};
            list.AddQuad(t, pts, uvs, c.tint);
            device->BeginFrame(0, 0, 255);
            list.Submit(*device);
            device->EndFrame();
            ExpectNear(Pixel(100, 10), c.top.r, c.top.g, c.top.b);
            ExpectNear(Pixel(100, 50), c.middle.r, c.middle.g, c.middle.b);
            ExpectNear(Pixel(100, 90), c.bottom.r, c.bottom.g, c.bottom.b);
        }
        EXPECT_EQ(device->sizedCopies()->bytes(), 0u);
    }
    EXPECT_GE(device->sizedCopies()->count(), 1u);
    device->DestroyTexture(t);
}

TEST_F(SizedCopiesTest, ADestroyedTextureTakesItsCopiesAlong) {
    TextureId red = Make(18, 10, {255, 0, 0, 255});
    for (int i = 0; i < 2; ++i)
        Frame(red, 18, 10, SDL_Rect{20, 20, 120, 60});
    EXPECT_EQ(device->sizedCopies()->count(), 1u);
    device->DestroyTexture(red);
    EXPECT_EQ(device->sizedCopies()->count(), 0u);
    EXPECT_EQ(device->sizedCopies()->bytes(), 0u);
    // A new texture, perhaps at the old one's address, shows its own pixels.
    TextureId green = Make(18, 10, {0, 255, 0, 255});
    for (int i = 0; i < 2; ++i) {
        Frame(green, 18, 10, SDL_Rect{20, 20, 120, 60});
        ExpectNear(Pixel(80, 50), 0, 255, 0);
    }
}

TEST_F(SizedCopiesTest, CopiesNotDrawnForAWhileAreDropped) {
    TextureId t = Make(18, 10, {255, 0, 0, 255});
    TextureId other = Make(18, 10, {0, 255, 0, 255});
    Frame(t, 18, 10, SDL_Rect{20, 20, 120, 60});
    Frame(t, 18, 10, SDL_Rect{20, 20, 120, 60});
    ASSERT_EQ(device->sizedCopies()->count(), 1u);
    for (int i = 0; i < 100; ++i)
        Frame(other, 18, 10, SDL_Rect{0, 0, 30, 30});
    EXPECT_EQ(device->sizedCopies()->count(), 2u);  // kept a while
    for (int i = 0; i < 100; ++i)
        Frame(other, 18, 10, SDL_Rect{0, 0, 30, 30});
    EXPECT_EQ(device->sizedCopies()->count(), 1u);  // only the one still drawn
}

// Copies drawn a moment ago stay; once a scene was left, before the next one draws, all go at once,
// not seconds later, and the next frame makes what it draws again.
TEST_F(SizedCopiesTest, ASceneLeftBehindGivesBackItsCopiesAtOnce) {
    TextureId old = Make(18, 10, {255, 0, 0, 255});
    TextureId now = Make(18, 10, {0, 255, 0, 255});
    for (int i = 0; i < 2; ++i)
        Frame(old, 18, 10, SDL_Rect{20, 20, 120, 60});
    for (int i = 0; i < 2; ++i)
        Frame(now, 18, 10, SDL_Rect{0, 0, 30, 30});
    ASSERT_EQ(device->sizedCopies()->count(), 2u);
    device->Release();
    EXPECT_EQ(device->sizedCopies()->count(), 2u);  // drawn a moment ago
    device->Release(true);
    EXPECT_EQ(device->sizedCopies()->count(), 0u);
    EXPECT_EQ(device->sizedCopies()->bytes(), 0u);
    Frame(now, 18, 10, SDL_Rect{0, 0, 30, 30});
    ExpectNear(Pixel(15, 15), 0, 255, 0);
    EXPECT_EQ(device->sizedCopies()->count(), 1u);
}

// A zoom draws a new size every frame: its copies must not pile up.
TEST_F(SizedCopiesTest, CopiesOfASizeDrawnInOneFrameOnlyGoAfterTheNext) {
    TextureId t = Make(18, 10, {255, 0, 0, 255});
    for (int i = 0; i < 40; ++i) {
        Frame(t, 18, 10, SDL_Rect{20, 20, 40 + i, 20 + i});
        ExpectNear(Pixel(30, 30), 255, 0, 0);
        EXPECT_LE(device->sizedCopies()->count(), 2u);
    }
    EXPECT_LE(device->sizedCopies()->bytes(), 2u * 80 * 60 * 4);
}

// A map larger than the window: its copy holds the part on screen, not the whole stretch.
TEST_F(SizedCopiesTest, AQuadReachingPastTheScreenKeepsOnlyThePartOnScreen) {
    TextureId t = Image(
        20, 10, {{SDL_Rect{0, 0, 10, 10}, {255, 0, 0, 255}}, {SDL_Rect{10, 0, 10, 10}, {0, 255, 0, 255}}});
    int w = 0, h = 0;
    device->OutputSize(w, h);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // 1600 x 400 across the window: its left half (red) ends at x = 100.
        Draw(t, 20, 10, SDL_Rect{0, 0, 20, 10}, SDL_Rect{-700, -150, 1600, 400});
        ExpectNear(Pixel(30, 50), 255, 0, 0);
        ExpectNear(Pixel(170, 50), 0, 255, 0);
        EXPECT_EQ(device->sizedCopies()->count(), 1u);
        EXPECT_LE(device->sizedCopies()->bytes(), static_cast<std::size_t>(w) * h * 4);
    }
}

}  // namespace
