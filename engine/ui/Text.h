#pragma once

#include <sstream>
#include <string>

#include "engine/ui/FontMaterial.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A UI label in its font face (the default face unless set): rich text (<color=#..>, <size=..>, <b>, <sprite
// name=..>), wrapping and alignment inside its rect.
class Text : public Graphic {
  public:
    enum class Overflow { Wrap, Overflow };

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    bool bold() const { return _bold; }
    void SetBold(bool b);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return _rich; }
    void SetSupportRichText(bool on);
    Overflow horizontalOverflow() const { return _overflow; }
    void SetHorizontalOverflow(Overflow o);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s);
    // Best fit: the font shrinks from fontSize down to bestFitMinSize until the text fits its rect.
    bool bestFit() const { return _bestFit; }
    void SetBestFit(bool on);
    int bestFitMinSize() const { return _bestFitMin; }
    void SetBestFitMinSize(int size);
    // The font face by name (Fonts); empty for the default face.
    const std::string& font() const { return _font; }
    void SetFont(std::string face);
    const FontMaterial& material() const { return _material; }
    void SetMaterial(const FontMaterial& material);

    // Width and height the text needs on one unwrapped line set (canvas units).
    float preferredWidth();
    float preferredHeight();
    Vector2 preferredSize() override { return Vector2(preferredWidth(), preferredHeight()); }
    // The placed pieces for the current rect.
    const LaidText& layout();

    void Draw(DrawContext& ctx) override;

    // "{0} of {1}" with the arguments in order; unknown or out-of-range markers stay as written.
    template <class... Args>
    static std::string Format(const std::string& format, const Args&... args) {
        std::string values[] = {ToString(args)..., std::string()};
        return FormatList(format, values, sizeof...(Args));
    }
    static std::string FormatList(const std::string& format, const std::string* values, size_t count);

  private:
    template <class T>
    static std::string ToString(const T& v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    void Invalidate();
    void DrawRun(DrawContext& ctx, const Matrix4x4& m, const LaidItem& item, const Rect& box, Color c,
                 float scale);
    static bool Fits(const LaidText& laid, Vector2 size, bool wrap);

    std::string _text;
    int _fontSize = 32;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _rich = true;
    Overflow _overflow = Overflow::Wrap;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
    int _bestFitMin = 10;
    std::string _font;
    int _faceId = 0;
    int _fontGeneration = -1;
    FontMaterial _material;

    bool _dirty = true, _dirtyPreferred = true;
    Vector2 _laidFor;
    std::vector<RichRun> _runs;
    LaidText _laid, _unwrapped;

  protected:
    const std::type_info* quietClass() const override { return &typeid(Text); }
};

}  // namespace engine
