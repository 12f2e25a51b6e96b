#pragma once

#include <string>

// A named text file shipped with the game.
struct TextAsset {
    std::string name;
    std::string text;
};
