#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/SoftwareQuads.h"

using namespace engine;

namespace {

constexpr int kW = 64, kH = 48;

struct Surface {
    Surface() {
        s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_XRGB8888);
        Clear();
    }
    ~Surface() { SDL_FreeSurface(s); }
    void Clear() { SDL_FillRect(s, nullptr, 0xff000000u); }
    std::uint32_t At(int x, int y) const {
        return static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0x00ffffffu;
    }
    std::vector<std::uint32_t> All() const {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                out.push_back(At(x, y));
        return out;
    }
    SDL_Surface* s;
};

// A quad of the given size centred at (cx, cy), turned by `degrees`, in fan order, showing the
// texture rect [u0, u1] x [v0, v1].
void Turned(Vertex out[4], float cx, float cy, float w, float h, float degrees, float u0 = 0, float v0 = 0,
            float u1 = 1, float v1 = 1, std::uint8_t alpha = 255) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const float corners[4][2] = {{-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}};
    const float uvs[4][2] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    for (int i = 0; i < 4; ++i) {
        out[i].x = cx + corners[i][0] * c - corners[i][1] * s;
        out[i].y = cy + corners[i][0] * s + corners[i][1] * c;
        out[i].u = uvs[i][0];
        out[i].v = uvs[i][1];
        out[i].r = out[i].g = out[i].b = 255;
        out[i].a = alpha;
    }
}

const SDL_Rect kAll{0, 0, kW, kH};

// Two half-transparent quads sharing a turned edge: every pixel is covered by one of them or
// none, never both (which would show a darker seam) and never left out along the edge.
TEST(SoftwareQuadsTest, QuadsSharingAnEdgeMeetWithoutGapOrOverlap) {
    Surface target;
    std::uint32_t white = 0xffffffffu;
    Texels plain{&white, 1, 1, 1};
    Vertex left[4], right[4];
    // One 20 x 30 rect split down the middle, then turned as a whole by 30 degrees.
    const float a = 30 * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    auto place = [&](Vertex* q, float ox) {
        Turned(q, 0, 0, 10, 30, 0, 0, 0, 1, 1, 128);
        for (int i = 0; i < 4; ++i) {
            float x = q[i].x + ox, y = q[i].y;
            q[i].x = 32 + x * c - y * s;
            q[i].y = 24 + x * s + y * c;
        }
    };
    place(left, -5);
    place(right, 5);
    ASSERT_TRUE(DrawTurnedQuad(target.s, kAll, plain, left));
    ASSERT_TRUE(DrawTurnedQuad(target.s, kAll, plain, right));
    int covered = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint32_t p = target.At(x, y);
            ASSERT_TRUE(p == 0 || p == 0x808080u) << x << "," << y << ": " << std::hex << p;
            covered += p != 0;
        }
    EXPECT_NEAR(covered, 20 * 30, 20);  // the area, give or take the edge pixels
}

// A frame redrawn in part must show exactly what the whole frame shows.
TEST(SoftwareQuadsTest, ClippedDrawingMatchesTheWholeInsideTheClip) {
    std::vector<std::uint32_t> texels(16 * 16);
    for (int i = 0; i < 256; ++i)
        texels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 997 % 0xffffff);
    Texels image{texels.data(), 16, 16, 16};
    Vertex q[4];
    Turned(q, 30.3f, 22.7f, 37, 29, 17.5f);
    Surface whole, part;
    ASSERT_TRUE(DrawTurnedQuad(whole.s, kAll, image, q));
    const SDL_Rect clip{13, 9, 21, 17};
    ASSERT_TRUE(DrawTurnedQuad(part.s, clip, image, q));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
            ASSERT_EQ(part.At(x, y), inside ? whole.At(x, y) : 0u) << x << "," << y;
        }
}

// A sprite from an atlas shows its own texels only, however it is turned.
TEST(SoftwareQuadsTest, ATurnedSpriteNeverShowsItsAtlasNeighbours) {
    // 8 x 8 atlas: the sprite is the green 4 x 4 middle, red all around.
    std::vector<std::uint32_t> texels(64, 0xffff0000u);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            texels[y * 8 + x] = 0xff00ff00u;
    Texels atlas{texels.data(), 8, 8, 8};
    for (float degrees : {0.0f, 10.0f, 45.0f, 90.0f, 133.0f}) {
        SCOPED_TRACE(degrees);
        Surface target;
        Vertex q[4];
        Turned(q, 32, 24, 30, 30, degrees, 0.25f, 0.25f, 0.75f, 0.75f);
        ASSERT_TRUE(DrawTurnedQuad(target.s, kAll, atlas, q));
        int green = 0;
        for (std::uint32_t p : target.All()) {
            ASSERT_TRUE(p == 0 || p == 0x00ff00u) << std::hex << p;
            green += p != 0;
        }
        EXPECT_NEAR(green, 900, 40);
    }
}

TEST(SoftwareQuadsTest, TintAndFadeApplyAndOnlyParallelogramsAreTaken) {
    std::uint32_t texel = 0xffffffffu;
    Texels plain{&texel, 1, 1, 1};
    Surface target;
    Vertex q[4];
    Turned(q, 32, 24, 20, 20, 20);
    for (Vertex& v : q)
        v.r = 255, v.g = 0, v.b = 0, v.a = 128;
    ASSERT_TRUE(DrawTurnedQuad(target.s, kAll, plain, q));
    EXPECT_EQ(target.At(32, 24), 0x800000u);  // half red over black
    EXPECT_EQ(target.At(2, 2), 0u);

    q[2].x += 3;  // no longer a parallelogram: one affine mapping cannot fit it
    EXPECT_FALSE(IsParallelogram(q));
    EXPECT_FALSE(DrawTurnedQuad(target.s, kAll, plain, q));
}

}  // namespace
