#pragma once

#include <map>
#include <string>

// The record of the level being played, reused for every level.
struct LevelFinishStat {
    int levelIndex = 0;
    int duration = 0;  // seconds left on the level timer at the end
    int starCount = 0;
    int rewardCardTimes = 0;
    int buyCardTimes = 0;
    int handCards = 0;
    int algos = 0;
    int earn = 0;
    // Uses per booster in this level, by the ItemType member name ("WildCard", "ChainLightning", ...).
    std::map<std::string, int> UsedItemDic;

    // Every counter to 0 and the map emptied (the same map stays).
    void Reset() {
        levelIndex = duration = starCount = rewardCardTimes = buyCardTimes = handCards = algos = earn = 0;
        UsedItemDic.clear();
    }
};
