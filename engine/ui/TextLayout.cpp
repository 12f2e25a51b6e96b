/*
 * Places styled runs in three passes. The first cuts each run into measured tokens: sprites,
 * stretches of spaces, and words split further where wide characters allow a break. The second
 * gathers tokens into lines, starting one at a newline or when the next token would overflow the
 * width. The third adds up line heights, aligns the lines in the box and joins neighbouring tokens
 * of one run into items. Lines point to tokens and tokens to the caller's runs, so neither list
 * may change once the next pass has begun; the items own copies.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Fonts.h"

namespace engine {

namespace {

int PixelSize(float size) {
    // Never below 1, so a tiny or negative size still yields a usable font size.
    return std::max(1, static_cast<int>(std::lround(size)));
}

// The smallest unit the line breaker moves; it is never split. Empty text without a sprite marks
// an empty run, which lends its line a height.
struct Token {
    const RichRun* run;
    std::string text;  // empty for a sprite
    float w, h, size;
    bool space;  // a whitespace token may be dropped at a wrap
    bool newline;
};

// The code point at text[i] and its length in bytes; malformed bytes count as one.
char32_t Decode(const std::string& text, std::size_t i, std::size_t& length) {
    const auto b = static_cast<unsigned char>(text[i]);
    int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string is read as a single byte, so the loop below
    // stays in bounds.
    if (i + static_cast<std::size_t>(n) > text.size()) n = 1;
    // Keeps the payload bits of the lead byte; each following byte adds six more. E4 BD A0 gives
    // 4, then 0x13D, then 0x4F60.
    char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    length = static_cast<std::size_t>(n);
    return cp;
}

// Scripts written without spaces may break before any of their characters.
bool BreaksAround(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Punctuation that never starts a line.
bool Closing(char32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x300B:
        case 0x30FC:
            return true;
        default:
            return false;
    }
}

// Splits a stretch without spaces where a line may break: around each wide character.
std::vector<std::string> BreakPieces(const std::string& word) {
    std::vector<std::string> pieces;
    std::string current;
    bool currentWide = false;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t n = 1;
        const char32_t cp = Decode(word, i, n);
        const std::string ch = word.substr(i, n);
        i += n;
        // Tested before BreaksAround, whose ranges include these marks too and would cut them off
        // from the character they follow.
        if (Closing(cp) && !current.empty()) {
            current += ch;
            continue;
        }
        const bool wide = BreaksAround(cp);
        // A cut is made if either side is wide: "ab你好。cd" becomes "ab", "你", "好。" and "cd".
        if (!current.empty() && (wide || currentWide)) {
            pieces.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is emptied before reuse.
            current.clear();
        }
        current += ch;
        currentWide = wide;
    }
    if (!current.empty()) pieces.push_back(std::move(current));
    return pieces;
}

}  // namespace

LaidText TextLayout::Layout(const std::vector<RichRun>& runs, const TextLayoutSettings& s) {
    std::vector<Token> tokens;
    for (const RichRun& run : runs) {
        // A size set on the run wins over the label's, while bold applies if either asks for it.
        float size = run.size > 0 ? run.size : s.fontSize;
        bool bold = run.bold || s.bold;
        int px = PixelSize(size);
        bool newline = run.newline;
        if (!run.sprite.empty()) {
            float aspect = s.spriteAspect ? s.spriteAspect(run.sprite) : 1.0f;
            tokens.push_back({&run, {}, size * aspect, size, size, false, newline});
            continue;
        }
        if (run.text.empty()) {
            // Zero width but full line height, so a blank line made by an empty run keeps the
            // height of that run's size.
            tokens.push_back(
                {&run, {}, 0, static_cast<float>(Fonts::LineHeight(px, bold, s.face)), size, false, newline});
            continue;
        }
        size_t i = 0;
        while (i < run.text.size()) {
            bool space = run.text[i] == ' ';
            size_t j = i;
            // Runs alternate between stretches of spaces and of other characters; only the space
            // character counts, so a tab stays inside its word.
            while (j < run.text.size() && (run.text[j] == ' ') == space)
                ++j;
            std::string stretch = run.text.substr(i, j - i);
            std::vector<std::string> pieces;
            if (space)
                pieces.push_back(std::move(stretch));
            else
                pieces = BreakPieces(stretch);
            for (std::string& piece : pieces) {
                auto [w, h] = Fonts::Measure(piece, px, bold, s.face);
                // The font's line height is the minimum, so a line's height does not depend on
                // which letters it holds.
                h = std::max(h, Fonts::LineHeight(px, bold, s.face));
                tokens.push_back({&run, std::move(piece), static_cast<float>(w), static_cast<float>(h), size,
                                  space, newline});
                // Only the run's first token starts the new line; the rest continue on it.
                newline = false;
            }
            i = j;
        }
    }

    // Break into lines.
    struct Line {
        std::vector<const Token*> tokens;
        float width = 0, height = 0;
    };
    std::vector<Line> lines(1);
    bool wrap = s.wrap && s.width > 0;
    for (const Token& t : tokens) {
        // A newline on the very first token opens no second line, since the first one is already
        // there and empty.
        if (t.newline && !(lines.size() == 1 && lines.back().tokens.empty() && &t == &tokens.front())) {
            lines.emplace_back();
        }
        Line& line = lines.back();
        // A token too wide for the box stays on an empty line instead of wrapping forever. With
        // width 100, a line at 90 including a space of 10 and a word of 30, the space is removed,
        // the line ends at 80 and the word moves down.
        if (wrap && !line.tokens.empty() && !t.space && line.width + t.w > s.width + 0.01f) {
            // Trailing spaces do not count against the width.
            while (!line.tokens.empty() && line.tokens.back()->space) {
                line.width -= line.tokens.back()->w;
                line.tokens.pop_back();
            }
            lines.emplace_back();
        }
        // Fetched again because emplace_back may have moved the lines and left the earlier
        // reference dangling.
        Line& target = lines.back();
        // When wrapping, spaces at the head of a later line are dropped, also after an explicit
        // newline. The first line keeps its indent.
        if (t.space && target.tokens.empty() && lines.size() > 1 && wrap) continue;
        target.tokens.push_back(&t);
        target.width += t.w;
    }

    LaidText out;
    float y = 0;
    for (Line& line : lines) {
        float lineHeight = 0;
        for (const Token* t : line.tokens)
            lineHeight = std::max(lineHeight, t->h);
        // A line without tokens takes the height of the label's own font.
        if (lineHeight == 0)
            lineHeight = static_cast<float>(Fonts::LineHeight(PixelSize(s.fontSize), s.bold, s.face));
        line.height = lineHeight * s.lineSpacing;
        out.width = std::max(out.width, line.width);
        y += line.height;
    }
    out.height = y;
    out.lines = static_cast<int>(lines.size());

    float hx = 0, vy = 0;
    int a = static_cast<int>(s.alignment);
    // The anchor is row times three plus column. LowerCenter is 7: 7 % 3 is 1, giving 0.5 across,
    // and 7 / 3 is 2, giving 1 down.
    float hFactor = (a % 3) * 0.5f;
    float vFactor = (a / 3) * 0.5f;
    // Text taller than the box makes this negative for middle and lower anchors, so it spills over
    // the top. Without a height the text starts at 0.
    if (s.height > 0) vy = (s.height - out.height) * vFactor;
    y = vy;
    for (const Line& line : lines) {
        // Without a width, lines are aligned against the widest one.
        float boxWidth = s.width > 0 ? s.width : out.width;
        hx = (boxWidth - line.width) * hFactor;
        float x = hx;
        for (size_t k = 0; k < line.tokens.size(); ++k) {
            const Token* t = line.tokens[k];
            // Pieces stand on the bottom of their line, so small text lines up with the lower edge
            // of large text and extra line spacing falls above.
            float top = y + (line.height - t->h);
            if (t->text.empty() && t->run->sprite.empty()) continue;
            // Consecutive text tokens of one run are drawn as one piece.
            if (!t->text.empty() && !out.items.empty() && out.items.back().run.sprite.empty() && k > 0 &&
                line.tokens[k - 1]->run == t->run && !line.tokens[k - 1]->text.empty()) {
                // Joining lets the renderer raster a phrase once instead of word by word. The
                // check on the previous token keeps pieces of different lines or runs apart.
                LaidItem& last = out.items.back();
                last.run.text += t->text;
                last.w += t->w;
                x += t->w;
                continue;
            }
            LaidItem item;
            item.run = *t->run;
            item.run.text = t->text;
            item.run.newline = false;
            item.x = x;
            item.y = top;
            item.w = t->w;
            item.h = t->h;
            item.size = t->size;
            out.items.push_back(std::move(item));
            x += t->w;
        }
        y += line.height;
    }
    // Drop pieces that are only spaces: nothing to draw.
    std::erase_if(out.items, [](const LaidItem& i) {
        return i.run.sprite.empty() && i.run.text.find_first_not_of(' ') == std::string::npos;
    });
    return out;
}

}  // namespace engine
