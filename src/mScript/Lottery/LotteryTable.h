#pragma once

#include <memory>
#include <vector>

#include "mScript/Lottery/LotteryItemBundle.h"

// Two-level weighted table: bundles by weight, each with a limited number of draws and its own prizes.
struct LotteryTable {
    std::vector<std::shared_ptr<LotteryItemBundle>> LotteryBundles;
    float ProbabilityTotalWeight = 0.0f;

    void Init() { CalculatePossibility(true); }
    void CalculatePossibility(bool calculateBundle);
    // A bundle by weight (null for an empty table); removeItem uses up one of its draws.
    std::shared_ptr<LotteryItemBundle> Roll(bool removeItem);
    // The first bundle of that type, whatever the weights and draws.
    std::shared_ptr<LotteryItemBundle> Roll(BundleType bundleType);
    void AddInExtraItem(std::shared_ptr<LotteryItemBundle> bundle);
};
