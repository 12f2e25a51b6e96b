/*
 * Turns marked-up text into a flat list of runs in one left-to-right scan. Characters gather in a
 * buffer, and a recognised tag or a newline flushes it as a run styled by the top of a style
 * stack; opening tags push a changed copy and closing tags pop. Line breaks are not kept in the
 * text but as a flag on the run that follows. Strip() goes through the same parser and rebuilds
 * plain text from the runs.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

struct Style {
    bool hasColor = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float size = 0;
    bool bold = false;
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Drops spaces and both kinds of quote from either end, paired or not.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\''))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\''))
        s.remove_suffix(1);
    return s;
}

// Value of key=... inside a tag body such as `sprite name="coin"`.
std::string_view Attribute(std::string_view body, std::string_view key) {
    size_t at = body.find(key);
    if (at == std::string_view::npos) return {};
    at = body.find('=', at);
    if (at == std::string_view::npos) return {};
    std::string_view rest = body.substr(at + 1);
    // With the opening quote gone, the next space or quote ends the value: `"coin" x=1` gives
    // coin. If there is neither, end is npos and substr takes the rest.
    rest = Trim(rest);
    size_t end = rest.find_first_of(" \"'");
    return rest.substr(0, end);
}

RichRun BreakRun() {
    RichRun run;
    run.newline = true;
    return run;
}

}  // namespace

// The outputs are written only on success. Names match exactly, in lower case, and set full alpha.
bool RichText::ParseColor(std::string_view v, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
    v = Trim(v);
    struct Named {
        const char* name;
        uint8_t r, g, b;
    };
    static const Named names[] = {{"white", 255, 255, 255}, {"black", 0, 0, 0},     {"red", 255, 0, 0},
                                  {"green", 0, 128, 0},     {"blue", 0, 0, 255},    {"yellow", 255, 255, 0},
                                  {"orange", 255, 165, 0},  {"grey", 128, 128, 128}};
    for (const auto& n : names) {
        if (v == n.name) {
            r = n.r, g = n.g, b = n.b, a = 255;
            return true;
        }
    }
    if (v.empty() || v[0] != '#') return false;
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8 && v.size() != 3) return false;
    uint8_t out[4] = {255, 255, 255, 255};
    if (v.size() == 3) {
        for (int i = 0; i < 3; ++i) {
            int h = Hex(v[i]);
            if (h < 0) return false;
            // A single digit stands for the doubled pair: 8 becomes 136, which is 0x88.
            out[i] = static_cast<uint8_t>(h * 17);
        }
    } else {
        for (size_t i = 0; i < v.size() / 2; ++i) {
            int hi = Hex(v[i * 2]), lo = Hex(v[i * 2 + 1]);
            if (hi < 0 || lo < 0) return false;
            out[i] = static_cast<uint8_t>(hi * 16 + lo);
        }
    }
    r = out[0], g = out[1], b = out[2], a = out[3];
    return true;
}

std::vector<RichRun> RichText::Parse(std::string_view text, bool rich) {
    std::vector<RichRun> runs;
    std::vector<Style> stack{Style{}};
    std::string current;
    bool pendingBreak = false;
    // Must run before the stack changes, since the text gathered so far belongs to the style on
    // top. With no text it leaves pendingBreak set for the next run.
    auto flush = [&] {
        if (current.empty()) return;
        RichRun run;
        const Style& s = stack.back();
        run.text = std::move(current);
        run.hasColor = s.hasColor;
        run.r = s.r, run.g = s.g, run.b = s.b, run.a = s.a;
        run.size = s.size;
        run.bold = s.bold;
        run.newline = pendingBreak;
        pendingBreak = false;
        runs.push_back(std::move(run));
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            flush();
            // Still set after the flush means nothing followed the last newline, so the empty line
            // gets a run of its own. Text a, two newlines, b gives a, an empty break run, then b
            // with a break before it.
            if (pendingBreak) runs.push_back(BreakRun());
            pendingBreak = true;
            continue;
        }
        if (c == '<' && rich) {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                bool known = true;
                Style next = stack.back();
                if (body == "b") {
                    flush();
                    next.bold = true;
                    stack.push_back(next);
                } else if (body.starts_with("color=")) {
                    flush();
                    // An unreadable colour leaves `next` as it was, yet the style is pushed anyway
                    // so the closing tag has something to pop.
                    if (ParseColor(body.substr(6), next.r, next.g, next.b, next.a)) next.hasColor = true;
                    stack.push_back(next);
                } else if (body.starts_with("size=")) {
                    flush();
                    // atof gives 0 for unreadable text, which means the label's own size.
                    next.size = static_cast<float>(std::atof(std::string(Trim(body.substr(5))).c_str()));
                    stack.push_back(next);
                } else if (body == "/b" || body == "/color" || body == "/size") {
                    flush();
                    // Pops the top style whichever tag opened it. The base style stays, so
                    // stack.back() is valid after surplus closing tags.
                    if (stack.size() > 1) stack.pop_back();
                } else if (body.starts_with("sprite")) {
                    flush();
                    RichRun run;
                    run.sprite = std::string(Attribute(body, "name"));
                    // An empty name would make the run count as text.
                    if (run.sprite.empty()) run.sprite = "?";
                    run.size = stack.back().size;
                    run.newline = pendingBreak;
                    pendingBreak = false;
                    runs.push_back(std::move(run));
                } else {
                    known = false;
                }
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        // Unknown tags, and a `<` with no `>` after it, end up here as literal text.
        current.push_back(c);
    }
    flush();
    if (pendingBreak) runs.push_back(BreakRun());
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const RichRun& run : Parse(text, true)) {
        if (run.newline) out.push_back('\n');
        out += run.text;
    }
    return out;
}

}  // namespace engine
