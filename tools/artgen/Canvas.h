#pragma once

#include <string>
#include <vector>

#include "Shape.h"

struct SDL_Surface;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    static Color Hex(unsigned rgb, float a = 1.0f);
    Color Alpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white (t > 0) or black (t < 0).
    Color Shade(float t) const;
};

// A vertical (or, with horizontal set, left-to-right) blend between two colours over [from, to] pixels.
struct Gradient {
    Color a;
    Color b;
    float from = 0;
    float to = 1;
    bool horizontal = false;
};

// An RGBA picture with premultiplied float pixels; every shape is anti-aliased from its distance field.
class Canvas {
  public:
    Canvas(int w, int h);

    int width() const { return _w; }
    int height() const { return _h; }

    void Fill(const Shape& s, const Color& c);
    void Fill(const Shape& s, const Gradient& g);
    void Stroke(const Shape& s, float width, const Color& c);
    // A soft drop shadow of the shape.
    void Shadow(const Shape& s, float blur, float dx, float dy, const Color& c);
    // Centred text from a TrueType file; height in pixels of the font.
    void Text(const std::string& text, const std::string& fontPath, int px, const Color& c, float cx,
              float cy);
    void Blit(const Canvas& src, int x, int y);
    // Repeats the edge pixels of the rect outwards by `pad`, so filtering at a sprite's edge in an
    // atlas never picks up its neighbours or the empty gap.
    void Extrude(int x, int y, int w, int h, int pad);

    // A new surface in straight-alpha RGBA; the caller frees it.
    SDL_Surface* ToSurface() const;

  private:
    template <typename Paint>
    void Cover(float x0, float y0, float x1, float y1, Paint paint);
    void Blend(int x, int y, const Color& c, float coverage);

    int _w, _h;
    std::vector<float> _px;
};
