#pragma once

#include <string>

#include "engine/core/Math.h"

// The layout of one welfare-time offer's window, a data asset shipped in the bundle of the same
// name: {"bg": "WelfareBg0", "bgPos": [0, 0], "closeBttonPos": [..], "playBttonPos": [..],
// "timePos": [..]}.
struct WelfareTimeData {
    // The background picture's sprite.
    std::string bg;
    // Anchored positions of the background, the close and play-now buttons and the countdown.
    engine::Vector2 bgPos;
    engine::Vector2 closeBttonPos;
    engine::Vector2 playBttonPos;
    engine::Vector2 timePos;

    // False, with the reason, when the text is not such an object.
    static bool Parse(const std::string& text, WelfareTimeData& out, std::string* error = nullptr);
};
