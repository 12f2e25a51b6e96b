#pragma once

#include <cstdint>
#include <string>

// Summary of one layout for the development scanner.
struct LevelReport {
    int32_t cardCount = 0;
    int32_t deepGrassCount = 0;
    int32_t grassCount = 0;
    int32_t layers = 0;
    std::string name;
    int32_t othersCount = 0;
    int32_t par = 0;
    int32_t sandCount = 0;
    int32_t waterCount = 0;
};
