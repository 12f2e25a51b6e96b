#pragma once

#include <string>
#include <vector>

#include "mScript/Level/LevelData.h"

// Where a table card lies: its centre and its rotation in degrees, in layout units.
struct CardPlace {
    double x = 0.0, y = 0.0, rotation = 0.0;
};

// Geometry of the table cards as the player sees them.
class CardGeometry {
  public:
    CardGeometry(double width, double height) : _w(width), _h(height) {}

    // The four corners of the rotated card, in order around it.
    std::vector<std::pair<double, double>> Corners(const CardPlace& card) const;
    // Area the two cards share.
    double OverlapArea(const CardPlace& a, const CardPlace& b) const;
    // Overlap the player sees: more than a sliver of a card's area.
    bool OverlapsVisibly(const CardPlace& a, const CardPlace& b) const;

    double width() const { return _w; }
    double height() const { return _h; }
    // The share of a card's area above which two cards visibly overlap.
    static constexpr double kVisibleShare = 0.01;

  private:
    double _w, _h;
};

CardPlace PlaceOf(const CardLevelData& card);

// Where a layout's covers and its cards' places disagree: two cards that overlap visibly without the
// nearer (later) one covering the other, or a cover between cards that do not, other than a water
// card holding down a water-locked one. Empty when they agree.
std::vector<std::string> CoverFaults(const LevelData& layout, const CardGeometry& geometry);
