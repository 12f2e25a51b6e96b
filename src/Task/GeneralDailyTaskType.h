#pragma once

// The three daily slots; the numbers are saved.
enum class GeneralDailyTaskType {
    EasyTask = 0,    // slot A
    HarderTask = 1,  // slot B
    PayingTask = 2,  // slot C
};

inline constexpr int kGeneralDailyTaskTypeCount = 3;
