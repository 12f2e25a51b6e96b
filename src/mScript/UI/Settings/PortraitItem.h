#pragma once

#include <string>

// A grouping of the portraits set with the data; nothing reads it.
enum class portraitType { Journey = 0, GoldenJourney = 1, Islands = 2, GoldenIslands = 3, Master = 4 };

// What a portrait asks of the player before it unlocks.
enum class UnlockTaskType {
    none = 0,
    finishLevel = 1,
    loginDays = 2,
    useWild = 3,
    streakLength = 4,
    finishTimer = 5,
    winGames = 6,
    useBooster = 7,
    finishQuest = 8,
    playGames = 9,
    finishIsland = 10,
    allStarIsland = 11,
    finishMasterLevel = 12,
};

// Golden portraits wear the golden frame and give the hat.
enum class PortraitType { Normal = 0, Golden = 1 };

// One portrait of the picker (a data asset).
struct PortraitItem {
    // From 1; its unlock flag is PlayerStatusData::PortraitIsUnLock[id - 1].
    int id = 0;
    // Localisation terms of its name and of its task.
    std::string title;
    // The sprite's name in the portrait atlas; the social-login slot has "53".
    std::string portraitName;
    std::string context;
    ::portraitType type = ::portraitType::Journey;
    UnlockTaskType taskType = UnlockTaskType::none;
    PortraitType portraitType = PortraitType::Normal;
    // The target; the area's index for finishIsland and allStarIsland; the time limit in seconds
    // for finishTimer.
    int param1 = 0;
};
