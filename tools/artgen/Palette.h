/*
 * Holds the colours the painters share, as 0xRRGGBB numbers for Color::Hex, and the paths of two
 * fonts.
 */
#pragma once

#include "Canvas.h"

// The shared colours of the flat style, so every atlas reads as one set.
struct Palette {
    // Plain numbers, so they can also be passed to helpers that take an unsigned colour.
    static constexpr unsigned kRed = 0xD8383F;
    static constexpr unsigned kBlack = 0x262833;
    static constexpr unsigned kCream = 0xFFF8EA;
    static constexpr unsigned kInk = 0x3B2F2A;
    static constexpr unsigned kGold = 0xF5B82E;
    static constexpr unsigned kGoldDark = 0xC9861A;
    static constexpr unsigned kSea = 0x2BA6C9;
    static constexpr unsigned kSeaDeep = 0x16607E;
    static constexpr unsigned kSand = 0xE9C98A;
    static constexpr unsigned kSandDark = 0xC79E59;
    static constexpr unsigned kLeaf = 0x4DAA45;
    static constexpr unsigned kLeafDark = 0x2C7432;
    static constexpr unsigned kStone = 0x8C8A87;
    static constexpr unsigned kWhite = 0xFFFFFF;
};

// A non-const pointer in a header needs inline, or two sources including it would define it twice.
// The path is absolute, so the font must be installed there.
inline const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline const char* kFontSerifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
