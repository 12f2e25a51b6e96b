/*
 * Queues text labels and draws them as quads straight in window pixels, with y down from the top.
 * Label appends to one list; Flush draws it in order and copies it to a second list, which
 * ChangedSinceFlush compares with the first. Flush does not empty the queue, so Clear has to be
 * called before the next set is gathered.
 */
#include "engine/render/Gui.h"

#include "engine/render/DrawContext.h"
#include "engine/render/TextCache.h"

namespace engine {

std::vector<Gui::Pending>& Gui::Labels() {
    static std::vector<Pending> labels;
    return labels;
}

std::vector<Gui::Pending>& Gui::Flushed() {
    static std::vector<Pending> labels;
    return labels;
}

bool Gui::Pending::operator==(const Pending& o) const {
    auto same = [](const Color& a, const Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    return rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
           rect.height == o.rect.height && text == o.text && style.fontSize == o.style.fontSize &&
           same(style.color, o.style.color) && style.alignment == o.style.alignment;
}

bool Gui::ChangedSinceFlush() {
    return Labels() != Flushed();
}

void Gui::Label(const Rect& rect, const std::string& text) {
    Label(rect, text, GuiStyle{});
}

void Gui::Label(const Rect& rect, const std::string& text, const GuiStyle& style) {
    Labels().push_back({rect, text, style});
}

void Gui::Flush(DrawContext& ctx) {
    int h = ctx.list().screenHeight();
    // Resets the caller's context so that camera, group alpha and clip left from earlier drawing
    // do not affect the labels.
    ctx.projection = DrawContext::Projection{};
    ctx.alpha = 1;
    ctx.clip.reset();
    Matrix4x4 m = Matrix4x4::identity();
    for (const Pending& p : Labels()) {
        const TextCache::Entry& e = TextCache::Get(p.text, p.style.fontSize, false);
        // The remainder picks the column and the quotient the row: 4 gives 1 and 1, half the spare
        // space each way, so the text is centred.
        int a = static_cast<int>(p.style.alignment);
        float x = p.rect.x + (p.rect.width - e.width) * (a % 3) * 0.5f;
        float y = p.rect.y + (p.rect.height - e.height) * (a / 3) * 0.5f;
        // y down from the top to y up from the bottom.
        Rect r(x, static_cast<float>(h) - y - e.height, static_cast<float>(e.width),
               static_cast<float>(e.height));
        ctx.RectQuad(e.texture, m, r, Rect(0, 0, 1, 1), p.style.color);
    }
    Flushed() = Labels();
}

void Gui::Clear() {
    Labels().clear();
}

size_t Gui::pending() {
    return Labels().size();
}

}  // namespace engine
