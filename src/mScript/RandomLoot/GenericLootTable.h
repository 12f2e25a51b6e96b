#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/RandomLoot/GenericLootItem.h"

// Weighted pick over cumulative weights. TItem derives from GenericLootItem<U>.
template <typename TItem, typename U>
struct GenericLootTable {
    std::vector<TItem> LootItems;
    float ProbabilityTotalWeight = 0.0f;

    // Draws a float in [lo, hi]; tests script it.
    using Draw = std::function<float(float lo, float hi)>;

    void CalculateTable() {
        if (LootItems.empty()) return;
        float sum = 0.0f;
        for (TItem& entry : LootItems) {
            if (entry.ProbabilityWeight < 0.0f) {
                engine::Log::Warning("Item " + EntryText(entry) + " has a negative rate");
                continue;
            }
            entry.probabilityRangeFrom = sum;
            sum += entry.ProbabilityWeight;
            entry.probabilityRangeTo = sum;
        }
        ProbabilityTotalWeight = sum;
        // A zero total gives 0 % rather than a division by zero.
        for (TItem& entry : LootItems)
            entry.probabilityPercent = sum > 0.0f ? entry.ProbabilityWeight / sum * 100.0f : 0.0f;
    }

    // The drawn entry, or null for an empty or zero-total table. A draw exactly on a slice boundary
    // draws again, so a table with a positive total always gives an entry.
    const TItem* PickRandomLoot() const {
        return PickRandomLoot([](float lo, float hi) { return engine::Random::Range(lo, hi); });
    }

    const TItem* PickRandomLoot(const Draw& draw) const {
        if (LootItems.empty() || !(ProbabilityTotalWeight > 0.0f)) return nullptr;
        // A continuous draw hits a boundary almost never; the cap only stops a broken source.
        for (int attempt = 0; attempt < kMaxDraws; ++attempt) {
            const float r = draw(0.0f, ProbabilityTotalWeight);
            for (const TItem& entry : LootItems) {
                if (entry.probabilityRangeFrom < r && r < entry.probabilityRangeTo) return &entry;
            }
        }
        return nullptr;
    }

    static constexpr int kMaxDraws = 64;

  private:
    static std::string EntryText(const TItem& entry) {
        if constexpr (requires { entry.ToString(); }) {
            return entry.ToString();
        } else {
            return "GenericLootItem";
        }
    }
};
