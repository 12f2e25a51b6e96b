#pragma once

#include "Shape.h"

// Pictograms shared by cards, icons and effects, centred on (cx, cy) with an overall size s.
class Glyphs {
  public:
    static Shape Heart(float cx, float cy, float s);
    static Shape Diamond(float cx, float cy, float s);
    static Shape Spade(float cx, float cy, float s);
    static Shape Club(float cx, float cy, float s);
    // By the game's suit names: "club", "diamond", "heart", "spade".
    static Shape Suit(const char* name, float cx, float cy, float s);
    static Shape Bolt(float cx, float cy, float s);
    static Shape Leaf(float cx, float cy, float s, float angleDeg);
    static Shape Drop(float cx, float cy, float s);
    static Shape Flower(float cx, float cy, float s);
    // A thick line segment with round ends.
    static Shape Line(float x0, float y0, float x1, float y1, float width);
    static Shape Ring(float cx, float cy, float r, float width);
};
