/*
 * Compares the fonts handed out by Fonts with fonts opened directly through SDL_ttf at a single
 * size. For each case the test opens such a reference, checks measurements and rendered pixels
 * against the shared font, and closes the reference again. At the end it checks which requests
 * return the same open font.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Fonts.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

class FontsTest : public test::EngineTest {
  protected:
    void TearDown() override {
        Fonts::Reset();
        EngineTest::TearDown();
    }
    // Copies row by row because the pitch may be wider than the four bytes per pixel in use. The
    // result is empty when the text cannot be rendered.
    static std::vector<std::uint8_t> Pixels(TTF_Font* font, const std::string& text) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        std::vector<std::uint8_t> out;
        if (!s) return out;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + s->w * 4);
        }
        SDL_FreeSurface(s);
        return out;
    }
};

// Sizes of one face share an open font: going back and forth between them measures and draws
// exactly what a font opened at that size alone does.
TEST_F(FontsTest, SizesSharingOneFaceMeasureAndDrawAsFontsOfTheirOwn) {
    struct Case {
        int size;
        bool bold;
        int outline;
    };
    const std::vector<Case> cases = {{18, false, 0}, {40, false, 0}, {18, true, 0},  {26, true, 0},
                                     {40, true, 2},  {26, true, 2},  {18, false, 0}, {40, true, 0}};
    const std::string text = "Level 12: 3,450 coins";
    ASSERT_NE(Fonts::Get(12, false), nullptr);  // starts the font library
    // The second pass returns to sizes left behind: bold 18 now follows bold 40, so a size that
    // stuck would show.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.size) + (c.bold ? " bold" : "") + " outline " +
                         std::to_string(c.outline));
            TTF_Font* own = TTF_OpenFont(c.bold ? Fonts::kBold : Fonts::kRegular, c.size);
            ASSERT_NE(own, nullptr);
            if (c.outline > 0) TTF_SetFontOutline(own, c.outline);
            int w = 0, h = 0;
            TTF_SizeUTF8(own, text.c_str(), &w, &h);
            // Measure and LineHeight take no outline, so only plain cases can be compared.
            if (c.outline == 0) {
                EXPECT_EQ(Fonts::Measure(text, c.size, c.bold), std::make_pair(w, h));
                EXPECT_EQ(Fonts::LineHeight(c.size, c.bold), TTF_FontLineSkip(own));
            }
            // The pointer is the same for other sizes of this face, so it has to be used before
            // the next Get changes the size. It stays with Fonts; only the reference is closed
            // here.
            TTF_Font* shared = Fonts::Get(c.size, c.bold, 0, c.outline);
            ASSERT_NE(shared, nullptr);
            EXPECT_EQ(TTF_FontHeight(shared), TTF_FontHeight(own));
            EXPECT_TRUE(Pixels(shared, text) == Pixels(own, text));
            TTF_CloseFont(own);
        }
    }
    EXPECT_EQ(Fonts::Get(18, true), Fonts::Get(26, true)) << "one open font for every size";
    // Weight and outline each lead to a separate font; size does not.
    EXPECT_NE(Fonts::Get(18, true), Fonts::Get(18, false));
    EXPECT_NE(Fonts::Get(18, true), Fonts::Get(18, true, 0, 2));
}

}  // namespace
