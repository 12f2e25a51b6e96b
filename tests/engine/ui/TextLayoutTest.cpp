/*
 * Checks how text is split into runs, laid out in lines and fitted to its box, and how numbered
 * markers are filled in. The fixture makes one label at font size 40 and registers a sprite for
 * inline use. Layout tests change the label's text, box or fit settings and then read the items
 * from layout(), each with a position, a size and its run. Expected widths are measured with the
 * same fonts instead of being written as numbers. The markup and format tests call static
 * functions and need no scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

class TextLayoutTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A sprite twice as wide as tall, so its inline width shows the aspect is used.
        Sprites::AddAtlas(R"({"texture":"none.png","sprites":{"test_coin":{"x":0,"y":0,"w":64,"h":32}}})",
                          ".");
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* label = GameObject::Create<RectTransform>("Label", canvas->transform());
        rect = static_cast<RectTransform*>(label->transform());
        rect->SetSizeDelta(Vector2(1000, 200));
        text = label->AddComponent<Text>();
        text->SetFontSize(40);
    }
    // Measures at 40, the size the fixture gives the label, so the result can be compared with
    // item positions; a test that changes the font size cannot use it as it is.
    static float Width(const std::string& s, bool bold = false) {
        return static_cast<float>(Fonts::Measure(s, 40, bold).first);
    }

    RectTransform* rect = nullptr;
    Text* text = nullptr;
};

TEST_F(TextLayoutTest, InlineSpriteSitsInTheLineAtItsAspect) {
    text->SetText("Win <color=#ff8000>250</color> <sprite name=test_coin> now");
    const LaidText& laid = text->layout();
    ASSERT_EQ(laid.lines, 1);
    // "Win ", "250", the sprite, " now": the lone space between them takes room but draws nothing.
    ASSERT_EQ(laid.items.size(), 4u);

    const LaidItem& number = laid.items[1];
    EXPECT_EQ(number.run.text, "250");
    EXPECT_TRUE(number.run.hasColor);
    EXPECT_EQ(number.run.r, 0xff);
    EXPECT_EQ(number.run.g, 0x80);
    // An item's x is the sum of the widths before it, so the colour tag itself takes no room.
    EXPECT_FLOAT_EQ(number.x, Width("Win "));

    const LaidItem* sprite = nullptr;
    // Found by its sprite name instead of by index, so the position checks don't depend on how the
    // text around it is split.
    for (const LaidItem& i : laid.items)
        if (!i.run.sprite.empty()) sprite = &i;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->run.sprite, "test_coin");
    EXPECT_FLOAT_EQ(sprite->h, 40.0f);
    // The sprite is as high as the font size, and its 64x32 source gives an aspect of 2, so 40
    // high makes 80 wide.
    EXPECT_FLOAT_EQ(sprite->w, 80.0f);
    EXPECT_FLOAT_EQ(sprite->x, Width("Win ") + Width("250") + Width(" "));
    EXPECT_FLOAT_EQ(text->preferredWidth(),
                    Width("Win ") + Width("250") + Width(" ") + 80.0f + Width(" now"));
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndAlignsEachLine) {
    // One unit wider than the first two words, so these fit without depending on rounding while
    // the third has to wrap.
    rect->SetSizeDelta(Vector2(Width("alpha beta") + 1, 300));
    text->SetAlignment(TextAnchor::UpperCenter);
    text->SetText("alpha beta gamma");
    const LaidText& laid = text->layout();
    ASSERT_EQ(laid.lines, 2);
    ASSERT_EQ(laid.items.size(), 2u);
    // The space at the break belongs to neither line; if it stayed, it would widen the line and
    // shift its centring.
    EXPECT_EQ(laid.items[0].run.text, "alpha beta");
    EXPECT_EQ(laid.items[1].run.text, "gamma");
    EXPECT_GT(laid.items[1].y, laid.items[0].y);
    float box = rect->rect().width;
    // Each line is centred by its own width: the room left over in the box is split equally on
    // both sides.
    EXPECT_NEAR(laid.items[1].x, (box - Width("gamma")) / 2, 0.01f);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFitsDownToItsFloor) {
    const std::string words = "Downloading levels 21 to 40 of the island";
    text->SetText(words);
    struct Case {
        float width, height;
        bool bestFit;
        int minSize;
    };
    // The wide box has room to spare, the narrow ones force wrapping, and the 60 high ones also
    // leave little height. The last two differ from the third in a higher floor and in the fit
    // being off.
    for (const Case c : {Case{2000, 200, true, 10}, Case{300, 200, true, 10}, Case{300, 60, true, 10},
                         Case{300, 60, true, 30}, Case{300, 60, false, 10}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " fit " << c.bestFit);
        rect->SetSizeDelta(Vector2(c.width, c.height));
        text->SetBestFit(c.bestFit);
        text->SetBestFitMinSize(c.minSize);
        const LaidText& laid = text->layout();
        ASSERT_FALSE(laid.items.empty());
        // Copied as a value, because the probe further down lays the same label out again.
        const float size = laid.items.front().size;
        // With the fit off the text keeps its own size and may run over the box, which the 60 high
        // box makes visible.
        if (!c.bestFit) {
            EXPECT_EQ(size, 40.0f);
            EXPECT_GT(laid.height, c.height);
            continue;
        }
        // Above the floor the text must fit, with half a unit allowed for rounding. At the floor
        // it may still be too high, so just the size is checked there.
        if (size > c.minSize) {
            EXPECT_LE(laid.height, c.height + 0.5f);
            // One size up would not fit (or the text is at its own size already).
            if (size < 40.0f) {
                rect->SetSizeDelta(Vector2(c.width, c.height));
                // The fit has to be off for the probe, or the label would shrink the larger size
                // again instead of showing that it is too high.
                text->SetBestFit(false);
                text->SetFontSize(static_cast<int>(size) + 1);
                EXPECT_GT(text->layout().height, c.height + 0.5f);
                // The label's own size is the upper bound of the fit, so it must be 40 again
                // before the next case.
                text->SetFontSize(40);
            }
        } else {
            EXPECT_EQ(size, static_cast<float>(c.minSize));
        }
    }
}

TEST(RichTextTest, MarkupCases) {
    struct Case {
        const char* input;
        const char* stripped;
        size_t runs;
    };
    // A newline starts a new run but stays in the stripped text, a sprite is a run without text,
    // and an unknown tag or a lone "<" is kept as ordinary text.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"<b>bold</b> rest", "bold rest", 2},
        {"<size=50>big</size>", "big", 1},
        {"<color=#00ff0080>half</color>", "half", 1},
        {"a < b and <unknown> tags stay", "a < b and <unknown> tags stay", 1},
        {"two\nlines", "two\nlines", 2},
        {"<sprite name=\"coin\">", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(RichText::Strip(c.input), c.stripped);
        EXPECT_EQ(RichText::Parse(c.input, true).size(), c.runs);
    }
    auto half = RichText::Parse("<color=#00ff0080>half</color>", true);
    // The last two of the eight hex digits are the alpha.
    EXPECT_EQ(half[0].a, 0x80);
    EXPECT_EQ(RichText::Parse("<sprite name=\"coin\">", true)[0].sprite, "coin");
    // Markup is text when rich text is off.
    EXPECT_EQ(RichText::Parse("<b>x</b>", false)[0].text, "<b>x</b>");
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenCharactersAndClosingPunctuationStaysWithTheCharacterBefore) {
    text->SetFont(Fonts::kMicroHei);
    rect->SetSizeDelta(Vector2(330, 400));
    // Ten characters a line would be 400 wide: the text must break inside its spaceless run.
    const std::string sentence = "点击比下方明牌大一或小一的牌，国王和王牌也是相邻的，连续收牌可以获得金币。";
    text->SetText(sentence);
    const LaidText& laid = text->layout();
    // The sentence has 37 characters of 40 units, 1480 in all, which cannot fit in two lines of
    // 330.
    EXPECT_GT(laid.lines, 2);
    EXPECT_LE(laid.width, 330.5f);
    std::string joined;
    // No item is expected at a negative y, so the first one always counts as the start of a line.
    // After that a change of y marks a new line, since one line may hold several items.
    float lineY = -1;
    for (const LaidItem& item : laid.items) {
        if (item.y != lineY) {
            lineY = item.y;
            // No line of this text starts with the full-width comma or stop.
            EXPECT_NE(item.run.text.rfind("，", 0), 0u) << item.run.text;
            EXPECT_NE(item.run.text.rfind("。", 0), 0u) << item.run.text;
        }
        // Joined over all items, the text must equal the input, which shows that no character is
        // lost or doubled at a break.
        joined += item.run.text;
    }
    EXPECT_EQ(joined, sentence);
    // Latin text keeps breaking at spaces only: a long word stays whole.
    text->SetText("Unbreakablewordthatislongerthanthelabel fits");
    // The word is wider than the label and is left to run over its edge instead of being split.
    EXPECT_EQ(text->layout().items.front().run.text, "Unbreakablewordthatislongerthanthelabel");
}

// Markers are filled by index, in whatever order they appear. A marker without a matching argument
// stays in the text as written, and doubled braces give single ones, so "{{0}}" becomes "{0}" and
// is not filled.
TEST(TextFormatTest, NumberedMarkers) {
    EXPECT_EQ(Text::Format("{0}/{1}", 3, 20), "3/20");
    EXPECT_EQ(Text::Format("{1} before {0}", "a", "b"), "b before a");
    EXPECT_EQ(Text::Format("{2} missing", 1), "{2} missing");
    EXPECT_EQ(Text::Format("{{0}} literal", 1), "{0} literal");
}

}  // namespace
