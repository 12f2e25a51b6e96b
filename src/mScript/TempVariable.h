#pragma once

#include <map>
#include <string>

// Process-wide integers by key that live across scenes and are never saved.
// "newStar": stars first earned in the last won level, bits 1 cleared, 2 in time, 4 combo.
class TempVariable {
  public:
    static std::map<std::string, int> IntDic;

    static int Get(const std::string& key, int defaultValue);
    static void Set(const std::string& key, int value);
};
