#pragma once

#include <string>

// The named fields of an analytics event; callers set the ones that apply.
struct StatFields {
    std::string where, stage, day, cardsNum, ItemNum, StarNum, click, what, Collect, FirstDay, SecondDay,
        ThirdDay, questType, finished, reward, levelCount, doubleReward, coins, _double, hold, price,
        cur_level, play_level, name, time, freeBonusReady, when, count, Old, New, Place, videocount, adcount,
        index;
};
