#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/ImageShrink.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

class ImageShrinkTest : public test::EngineTest {
  protected:
    // Noise with every alpha, so any difference in rounding or in which pixels mix shows.
    std::string NoisePng(int w, int h, bool alpha, std::uint32_t seed) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
            0, w, h, alpha ? 32 : 24, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        std::mt19937 random(seed);
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
            for (int i = 0; i < w * s->format->BytesPerPixel; ++i)
                row[i] = static_cast<std::uint8_t>(random());
        }
        const std::string path = DataFile("noise" + std::to_string(seed) + ".png");
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }
    // The rows the reader hands over, kept in a surface; null where it reads nothing.
    template <typename Source>
    static SDL_Surface* Read(const Source& source, float scale) {
        SDL_Surface* out = nullptr;
        const bool read = ImageShrink::LoadPngRows(
            source, scale,
            [&](int w, int h) {
                out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
                return out != nullptr;
            },
            [&](int y, const std::uint8_t* rgba) {
                std::memcpy(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch, rgba,
                            static_cast<std::size_t>(out->w) * 4);
            });
        if (!read && out) {
            SDL_FreeSurface(out);
            out = nullptr;
        }
        return out;
    }
    static std::vector<std::uint8_t> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static std::vector<std::uint8_t> Rgba(SDL_Surface* s) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        std::vector<std::uint8_t> out;
        for (int y = 0; y < c->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch;
            out.insert(out.end(), row, row + c->w * 4);
        }
        SDL_FreeSurface(c);
        return out;
    }
};

// Shrinking rows as they are read gives the very pixels of shrinking the whole decoded image.
TEST_F(ImageShrinkTest, RowsShrunkWhileReadMatchTheWholeImageShrunk) {
    struct Case {
        int w, h;
        float scale;
        bool alpha;
    };
    const std::vector<Case> cases = {
        {1924, 1084, 720.0f / 1080.0f, true},  // a backdrop at 1280 x 720
        {301, 157, 0.6667f, true},             // odd sizes
        {640, 9, 0.5f, true},                  // exactly half
        {200, 120, 0.3f, true},                // a halving step before the last one
        {515, 333, 0.07f, true},               // several halving steps
        {90, 1, 0.5f, true},                   // a single row
        {3, 40, 0.5f, false},                  // no alpha, a narrow column
        {257, 129, 0.75f, false},
    };
    std::uint32_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.scale));
        const std::string path = NoisePng(c.w, c.h, c.alpha, seed++);
        SDL_Surface* whole = ImageShrink::Shrink(IMG_Load(path.c_str()), c.scale);
        ASSERT_NE(whole, nullptr);
        // From the file, and from its bytes in memory.
        for (SDL_Surface* streamed : {Read(path, c.scale), Read(Bytes(path), c.scale)}) {
            ASSERT_NE(streamed, nullptr);
            EXPECT_EQ(streamed->w, whole->w);
            EXPECT_EQ(streamed->h, whole->h);
            EXPECT_TRUE(Rgba(streamed) == Rgba(whole));
            SDL_FreeSurface(streamed);
        }
        SDL_FreeSurface(whole);
    }
}

// What the row reader does not take is left to the whole-image path: nothing is drawn wrong.
TEST_F(ImageShrinkTest, FilesItCannotShrinkWhileReadingAreLeftToTheCaller) {
    const std::string small = NoisePng(40, 20, true, 99);
    EXPECT_EQ(Read(small, 1.0f), nullptr) << "not larger than its drawn size";

    SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 8, SDL_PIXELFORMAT_INDEX8);
    const std::string palette = DataFile("palette.png");
    ASSERT_EQ(IMG_SavePNG(grey, palette.c_str()), 0);
    SDL_FreeSurface(grey);
    EXPECT_EQ(Read(palette, 0.5f), nullptr) << "palette";

    EXPECT_EQ(Read(DataFile("missing.png"), 0.5f), nullptr);
    std::ofstream(DataFile("text.png")) << "not an image";
    EXPECT_EQ(Read(DataFile("text.png"), 0.5f), nullptr);

    // Cut short after its header: the rows run out part way.
    std::string bytes;
    {
        std::ifstream in(NoisePng(300, 200, true, 100), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(DataFile("cut.png"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_EQ(Read(DataFile("cut.png"), 0.5f), nullptr);
    EXPECT_EQ(Read(Bytes(DataFile("cut.png")), 0.5f), nullptr);
}

}  // namespace
