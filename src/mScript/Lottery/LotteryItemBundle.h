#pragma once

#include <string>

#include "mScript/Lottery/BundleLootTable.h"
#include "mScript/Lottery/BundleType.h"

// A weighted bundle of a lottery table that can be drawn Count times.
struct LotteryItemBundle {
    float Weight = 0.0f;
    int Count = 0;
    float ProbabilityPercent = 0.0f;
    float ProbabilityRangeFrom = 0.0f;
    float ProbabilityRangeTo = 0.0f;
    // The ghost bundle that ends a lottery.
    bool IsEnd = false;
    BundleType bundleType = BundleType::TypeA;
    ::BundleLootTable BundleLootTable;

    std::string ToString() const;
};
