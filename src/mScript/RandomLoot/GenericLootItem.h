#pragma once

// One weighted entry of a loot table; the slice fields are computed by the table.
template <typename T>
struct GenericLootItem {
    T item{};
    float probabilityPercent = 0.0f;
    float probabilityRangeFrom = 0.0f;
    float probabilityRangeTo = 0.0f;
    float ProbabilityWeight = 0.0f;
};
