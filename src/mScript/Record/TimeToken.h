#pragma once

// The daily tokens reached through the generic accessors of the time record.
enum class TimeToken {
    DailySignIn = 0,
    DailyWild = 1,
    LotteryBox = 2,
    MercyGift = 3,
    UserSaverGift = 4,
    NoVideoGift = 5,
};
