#pragma once

// The best result of a level; its star count is the number of true flags.
struct StarStruct {
    bool LevelFinished = false;
    bool LevelOnTime = false;
    bool LevelComboFinished = false;

    bool operator==(const StarStruct&) const = default;
};
