/*
 * Turns a label's string and style into placed pieces and draws them, working lazily: the setters
 * store a value, mark cached results stale and request a redraw. The string is parsed into runs
 * when it or the rich text switch changes. layout() and preferredWidth() then measure those runs
 * on demand, each with its own cached result and dirty flag. Draw takes the pieces from layout(),
 * flips their top-down coordinates into the rect's upward ones and passes text pieces to DrawRun,
 * which rasters them at their size on screen.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetText(std::string text) {
    // Setting the same text again costs neither a parse nor a redraw, so callers may do it
    // repeatedly.
    if (text == _text) return;
    _text = std::move(text);
    _runs = RichText::Parse(_text, _rich);
    Invalidate();
}

// For changes that affect measured sizes: both the placed layout and the unwrapped one go stale.
// Setters that leave the unwrapped width alone set _dirty by themselves instead.
void Text::Invalidate() {
    _dirty = _dirtyPreferred = true;
    Redraw::Request();
}

void Text::SetFontSize(int size) {
    if (size == _fontSize) return;
    _fontSize = size < 1 ? 1 : size;
    Invalidate();
}

void Text::SetBold(bool b) {
    if (b == _bold) return;
    _bold = b;
    Invalidate();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == _alignment) return;
    _alignment = a;
    // Alignment moves pieces but does not change their widths, so the cached preferred width stays
    // valid.
    _dirty = true;
    Redraw::Request();
}

void Text::SetSupportRichText(bool on) {
    if (on == _rich) return;
    _rich = on;
    // The switch decides how the same string is split into runs, so the old runs cannot be kept.
    _runs = RichText::Parse(_text, _rich);
    Invalidate();
}

void Text::SetHorizontalOverflow(Overflow o) {
    if (o == _overflow) return;
    _overflow = o;
    // preferredWidth() measures with wrapping off whatever this mode is, so only the placed layout
    // is stale.
    _dirty = true;
    Redraw::Request();
}

void Text::SetLineSpacing(float s) {
    if (s == _lineSpacing) return;
    _lineSpacing = s;
    Invalidate();
}

void Text::SetBestFit(bool on) {
    if (on == _bestFit) return;
    _bestFit = on;
    Invalidate();
}

void Text::SetBestFitMinSize(int size) {
    size = size < 1 ? 1 : size;
    if (size == _bestFitMin) return;
    _bestFitMin = size;
    Invalidate();
}

void Text::SetFont(std::string face) {
    if (face == _font) return;
    _font = std::move(face);
    // The id is looked up once here and then used for both measuring and rasterising.
    _faceId = Fonts::FaceId(_font);
    Invalidate();
}

void Text::SetMaterial(const FontMaterial& material) {
    _material = material;
    // The outline or shadow is added in DrawRun and takes no room in the layout, so a redraw is
    // enough.
    Redraw::Request();
}

namespace {
float SpriteAspect(const std::string& name) {
    const Sprite* s = Sprites::Get(name);
    // A 64 by 32 sprite gives 2. An unknown sprite or one without height counts as square, which
    // also avoids dividing by zero.
    return s && s->rect.height > 0 ? s->rect.width / s->rect.height : 1.0f;
}
}  // namespace

bool Text::Fits(const LaidText& laid, Vector2 size, bool wrap) {
    const float slack = 0.5f;
    // The half unit absorbs rounding: a height of 40.4 still fits 40. With wrapping on, the width
    // is not tested, so a single word wider than the rect does not by itself shrink the text.
    return laid.height <= size.y + slack && (wrap || laid.width <= size.x + slack);
}

const LaidText& Text::layout() {
    RectTransform* rt = rectTransform();
    Vector2 size = rt ? rt->rect().size() : Vector2(0, 0);
    if (_fontGeneration != Fonts::generation()) {
        // The default face changed: measure again.
        _fontGeneration = Fonts::generation();
        // The generation is shared with preferredWidth(), so whichever method notices the change
        // first must mark both results stale, or the other would keep its old measure.
        _dirty = _dirtyPreferred = true;
    }
    // A resized rect needs no notification: its size is compared with the one last laid out for.
    if (_dirty || !(size == _laidFor)) {
        TextLayoutSettings s;
        s.fontSize = static_cast<float>(_fontSize);
        s.bold = _bold;
        s.face = _faceId;
        s.wrap = _overflow == Overflow::Wrap;
        s.width = size.x;
        s.height = size.y;
        s.lineSpacing = _lineSpacing;
        s.alignment = _alignment;
        s.spriteAspect = SpriteAspect;
        _laid = TextLayout::Layout(_runs, s);
        // Full size is tried first, so the search starts one below it. Only runs without a size of
        // their own shrink, since Layout uses fontSize just for those.
        if (_bestFit && !Fits(_laid, size, s.wrap)) {
            // The largest size that fits, found by halving; the smallest when none does.
            int lo = std::min(_bestFitMin, _fontSize), hi = _fontSize - 1;
            LaidText best;
            bool found = false;
            while (lo <= hi) {
                // With sizes 10 to 31 the first try is 20; if that fits, 21 to 31 remain and the
                // next try is 26.
                const int mid = (lo + hi) / 2;
                s.fontSize = static_cast<float>(mid);
                LaidText tried = TextLayout::Layout(_runs, s);
                if (Fits(tried, size, s.wrap)) {
                    // After a fit only larger sizes are tried, so the last one kept is the largest
                    // found.
                    best = std::move(tried);
                    found = true;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            if (!found) {
                // A minimum above the font size is cut to the font size, so best fit never
                // enlarges the text.
                s.fontSize = static_cast<float>(std::min(_bestFitMin, _fontSize));
                best = TextLayout::Layout(_runs, s);
            }
            _laid = std::move(best);
        }
        _laidFor = size;
        _dirty = false;
    }
    return _laid;
}

float Text::preferredWidth() {
    if (_fontGeneration != Fonts::generation()) {
        _fontGeneration = Fonts::generation();
        _dirty = _dirtyPreferred = true;
    }
    if (_dirtyPreferred) {
        TextLayoutSettings s;
        s.fontSize = static_cast<float>(_fontSize);
        s.bold = _bold;
        s.face = _faceId;
        // Width and height stay at their defaults of zero, so lines break only at explicit
        // newlines and the result does not depend on the rect.
        s.wrap = false;
        s.lineSpacing = _lineSpacing;
        s.spriteAspect = SpriteAspect;
        _unwrapped = TextLayout::Layout(_runs, s);
        _dirtyPreferred = false;
    }
    return _unwrapped.width;
}

float Text::preferredHeight() {
    // Height at the current width, as wrapping makes it.
    return layout().height;
}

void Text::Draw(DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || _text.empty()) return;
    const LaidText& laid = layout();
    Rect r = rt->rect();
    const Matrix4x4& m = rt->localToWorldMatrix();
    Color base = drawColor();
    float scale = ctx.ScaleOf(m);
    // At a scale near zero nothing would be visible, and DrawRun divides by the scale.
    if (scale <= 0.0001f) return;
    for (const LaidItem& item : laid.items) {
        // Items count down from the top edge, the rect counts up: with yMax 50, an item at y 10
        // and 20 high gets a box starting at 20.
        Rect box(r.xMin() + item.x, r.yMax() - item.y - item.h, item.w, item.h);
        if (!item.run.sprite.empty()) {
            const Sprite* s = Sprites::Get(item.run.sprite);
            if (s->placeholder) {
                ctx.Placeholder(m, box, s->name, Color(1, 1, 1, base.a));
                continue;
            }
            float tw = std::max(1.0f, s->textureSize.x), th = std::max(1.0f, s->textureSize.y);
            // Inline sprites keep their own colours and take only the label's alpha. The pixel
            // rect is divided by the texture size to give coordinates from 0 to 1.
            ctx.RectQuad(Sprites::Texture(*s), m, box,
                         Rect(s->rect.x / tw, s->rect.y / th, s->rect.width / tw, s->rect.height / th),
                         Color(1, 1, 1, base.a));
            continue;
        }
        Color c = base;
        // A run's colour replaces the label's, but the alphas multiply, so fading the label fades
        // coloured runs too.
        if (item.run.hasColor)
            c = Color(item.run.r / 255.0f, item.run.g / 255.0f, item.run.b / 255.0f,
                      item.run.a / 255.0f * base.a);
        DrawRun(ctx, m, item, box, c, scale);
    }
}

void Text::DrawRun(DrawContext& ctx, const Matrix4x4& m, const LaidItem& item, const Rect& box, Color c,
                   float scale) {
    // Rastering at the final pixel size keeps glyphs sharp: size 32 at scale 1.5 is rastered at 48
    // pixels, then divided by 1.5 again for drawing in label units.
    const int px = std::clamp(static_cast<int>(std::lround(item.size * scale)), 1, 256);
    const bool bold = item.run.bold || _bold;
    const TextCache::Entry& e = TextCache::Get(item.run.text, px, bold, _faceId);
    // The raster may differ by a pixel from the measure; keep the measured box.
    const float w = e.width / scale, h = e.height / scale;
    const Rect glyphs(box.x, box.yMax() - h, w, h);
    // Multiplying by the text's alpha makes the outline or shadow fade along with it. It is drawn
    // before the glyphs so that they cover it.
    const Color under(_material.color.r, _material.color.g, _material.color.b, _material.color.a * c.a);
    if (_material.style == FontMaterial::Style::Outline && _material.width > 0) {
        // The outlined raster is the glyphs grown by the outline on every side.
        const int o = std::max(1, static_cast<int>(std::lround(_material.width * scale)));
        const TextCache::Entry& oe = TextCache::Get(item.run.text, px, bold, _faceId, o);
        const float ow = oe.width / scale, oh = oe.height / scale, d = static_cast<float>(o) / scale;
        ctx.RectQuad(oe.texture, m, Rect(glyphs.x - d, glyphs.yMax() + d - oh, ow, oh), Rect(0, 0, 1, 1),
                     under);
    } else if (_material.style == FontMaterial::Style::Shadow && _material.width > 0) {
        const float d = _material.width;
        // The same raster again, shifted right and down by the material's width.
        ctx.RectQuad(e.texture, m, Rect(glyphs.x + d, glyphs.y - d, w, h), Rect(0, 0, 1, 1), under);
    }
    ctx.RectQuad(e.texture, m, glyphs, Rect(0, 0, 1, 1), c);
}

std::string Text::FormatList(const std::string& format, const std::string* values, size_t count) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char ch = format[i];
        // A doubled brace stands for one literal brace and is tested first, so "{{0}}" comes out
        // as "{0}" rather than as a value.
        if (ch == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        if (ch == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out.push_back('}');
            ++i;
            continue;
        }
        if (ch == '{') {
            size_t close = format.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                std::string inner = format.substr(i + 1, close - i - 1);
                bool digits = inner.find_first_not_of("0123456789") == std::string::npos;
                // At most three digits, so stoul cannot overflow.
                if (digits && inner.size() < 4) {
                    size_t index = std::stoul(inner);
                    if (index < count) {
                        // The value goes straight to the output and is not scanned for markers
                        // itself. Moving i to the closing brace skips the rest of the marker.
                        out += values[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        // A marker that was not replaced lands here with its opening brace, and the rest follows
        // as ordinary characters.
        out.push_back(ch);
    }
    return out;
}

}  // namespace engine
