/*
 * Draws lottery bundles with a chance in proportion to their weight. CalculatePossibility lays the
 * bundles end to end as ranges from zero to the total weight, and the weighted Roll picks a point
 * on that line and returns the bundle whose range holds it. The ranges go stale when the list or a
 * weight changes, so the methods here that change the list recalculate them. The codecs at the end
 * let template data fill the tables.
 */
#include "mScript/Lottery/LotteryTable.h"

#include <algorithm>

#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/Lottery/BundleItemLoot.h"
#include "mScript/Lottery/LotteryCodecs.h"

namespace {

const char* BundleTypeName(BundleType t) {
    switch (t) {
        case BundleType::TypeA:
            return "TypeA";
        case BundleType::TypeB:
            return "TypeB";
        case BundleType::TypeC:
            break;
    }
    return "TypeC";
}

}  // namespace

// An end bundle of TypeC with weight 2 reads "end TypeC bundle (weight 2.000000)".
std::string LotteryItemBundle::ToString() const {
    return std::string(IsEnd ? "end " : "") + BundleTypeName(bundleType) + " bundle (weight " +
           std::to_string(Weight) + ")";
}

// Weights 1 and 3 give the ranges 0 to 1 and 1 to 4, and ProbabilityPercent 0.25 and 0.75: a
// fraction, not a percentage.
void LotteryTable::CalculatePossibility(bool calculateBundle) {
    if (LotteryBundles.empty()) return;
    float sum = 0.0f;
    for (const auto& b : LotteryBundles) {
        if (b->Weight < 0.0f) {
            engine::Log::Warning("Lottery item " + b->ToString() + " has a negative rate");
            continue;
        }
        b->ProbabilityRangeFrom = sum;
        sum += b->Weight;
        b->ProbabilityRangeTo = sum;
    }
    ProbabilityTotalWeight = sum;
    // A second pass, because the shares need the finished total.
    for (const auto& b : LotteryBundles) {
        // A zero total gives 0 rather than a division by zero.
        b->ProbabilityPercent = sum > 0.0f ? b->Weight / sum : 0.0f;
        if (calculateBundle) b->BundleLootTable.CalculateTable();
    }
}

std::shared_ptr<LotteryItemBundle> LotteryTable::Roll(bool removeItem) {
    const float r = engine::Random::Range(0.0f, ProbabilityTotalWeight);
    // Neighbouring ranges share an end point; the first match wins, so a draw of exactly 1 on the
    // ranges above takes the first bundle.
    auto it = std::find_if(LotteryBundles.begin(), LotteryBundles.end(), [r](const auto& b) {
        // A bundle without weight has no share of the draw, even on its boundary.
        return b->Weight > 0.0f && b->ProbabilityRangeFrom <= r && r <= b->ProbabilityRangeTo;
    });
    if (it == LotteryBundles.end()) return nullptr;
    // This copy keeps the bundle alive for the caller when the list entry is erased below.
    std::shared_ptr<LotteryItemBundle> drawn = *it;
    if (removeItem) {
        drawn->Count -= 1;
        // The last draw takes the bundle out, and the others then share the whole chance.
        if (drawn->Count <= 0) {
            LotteryBundles.erase(it);
            CalculatePossibility(false);
        }
    }
    return drawn;
}

std::shared_ptr<LotteryItemBundle> LotteryTable::Roll(BundleType bundleType) {
    for (const auto& b : LotteryBundles) {
        if (b->bundleType == bundleType) return b;
    }
    engine::Log::Warning(std::string("Failed to find bundleType of ") + BundleTypeName(bundleType) +
                         ", returning null");
    return nullptr;
}

void LotteryTable::AddInExtraItem(std::shared_ptr<LotteryItemBundle> bundle) {
    if (!bundle) return;
    LotteryBundles.push_back(std::move(bundle));
    CalculatePossibility(false);
}

// The JSON is compiled once, but each application makes a new bundle, so tables filled from one
// template don't use up each other's Count.
bool engine::TemplateCodec<std::shared_ptr<LotteryItemBundle>>::Compile(
    const nlohmann::json& j, CompileContext& cc,
    TemplateValueWriter<std::shared_ptr<LotteryItemBundle>>& out) {
    TemplateValueWriter<LotteryItemBundle> inner;
    if (!CompileTemplateValue<LotteryItemBundle>(j, cc, inner)) return false;
    out = [inner](std::shared_ptr<LotteryItemBundle>& t, ApplyContext& ac) {
        t = std::make_shared<LotteryItemBundle>();
        inner(*t, ac);
    };
    return true;
}

VI_TEMPLATE_ENUM(BundleType, {"TypeA", BundleType::TypeA}, {"TypeB", BundleType::TypeB},
                 {"TypeC", BundleType::TypeC});
// Beside the table, so a program linking the table links the prize codec with it.
VI_TEMPLATE_RECORD(BundleItemLoot, f.Field("item", &BundleItemLoot::item);
                   f.Field("ProbabilityWeight", &BundleItemLoot::ProbabilityWeight););
VI_TEMPLATE_RECORD(BundleLootTable, f.Field("LootItems", &BundleLootTable::LootItems););
VI_TEMPLATE_RECORD(LotteryItemBundle, f.Field("Weight", &LotteryItemBundle::Weight);
                   f.Field("Count", &LotteryItemBundle::Count); f.Field("IsEnd", &LotteryItemBundle::IsEnd);
                   f.Field("bundleType", &LotteryItemBundle::bundleType);
                   f.Field("BundleLootTable", &LotteryItemBundle::BundleLootTable););
VI_TEMPLATE_RECORD(LotteryTable, f.Field("LotteryBundles", &LotteryTable::LotteryBundles););
