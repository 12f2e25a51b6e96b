#pragma once

#include <functional>
#include <vector>

struct Point {
    float x = 0;
    float y = 0;
};

// A signed distance field in pixels (negative inside) with a bounding box; shapes compose by value.
class Shape {
  public:
    using Field = std::function<float(float, float)>;

    Shape(Field field, float x0, float y0, float x1, float y1);

    static Shape Circle(float cx, float cy, float r);
    // An approximate distance, exact on the axes: enough for anti-aliased edges.
    static Shape Ellipse(float cx, float cy, float rx, float ry);
    static Shape RoundRect(float x, float y, float w, float h, float radius);
    static Shape Polygon(std::vector<Point> points);
    static Shape Star(float cx, float cy, float outer, float inner, int points, float rotationDeg = -90.0f);

    Shape Union(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    Shape Intersect(const Shape& other) const;
    // Grows (positive) or shrinks the shape by d pixels.
    Shape Offset(float d) const;
    Shape Translate(float dx, float dy) const;
    // Scales about (cx, cy).
    Shape Scale(float s, float cx, float cy) const;

    float Distance(float x, float y) const { return _field(x, y); }
    float x0() const { return _x0; }
    float y0() const { return _y0; }
    float x1() const { return _x1; }
    float y1() const { return _y1; }

  private:
    Field _field;
    float _x0, _y0, _x1, _y1;
};
