// Parsing the campaign's layouts: the whole campaign, and one layout.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Paths.h"
#include "mScript/Level/LevelAssetReader.h"
#include "mScript/Level/LevelLoader.h"

namespace {

// Reads the files on the first call only and keeps the texts for the rest of the program. Both
// benchmarks call it before their timed loop, so file reading stays out of the results.
const std::vector<std::string>& CampaignLayouts() {
    static const std::vector<std::string> layouts = [] {
        std::vector<std::string> out;
        const std::string folder = engine::Files::Combine(engine::Paths::assetsPath(), "levels/areas");
        // Areas are numbered from 0 without gaps: the first one that cannot be read ends the list,
        // and later files are not looked for.
        for (int a = 0;; ++a) {
            auto area = LevelAssetReader::ReadAreaFile(
                engine::Files::Combine(folder, "area" + std::to_string(a) + ".json"));
            if (area == nullptr) break;
            for (const auto& l : area->LevelInfos)
                out.push_back(l->LevelDataText);
        }
        return out;
    }();
    return layouts;
}

void BM_ParseWholeCampaign(benchmark::State& state) {
    const auto& layouts = CampaignLayouts();
    for (auto _ : state) {
        size_t cards = 0;
        for (const auto& text : layouts)
            cards += LevelLoader::ReadCompact(text)->config.cards.size();
        // Using the card total keeps the parsing from being optimised away.
        benchmark::DoNotOptimize(cards);
    }
    // Dividing the time by this count gives the mean per layout.
    state.counters["layouts"] = static_cast<double>(layouts.size());
}
BENCHMARK(BM_ParseWholeCampaign)->Unit(benchmark::kMillisecond);

void BM_ParseOneLayout(benchmark::State& state) {
    const auto& layouts = CampaignLayouts();
    size_t i = 0;
    for (auto _ : state) {
        // Takes the next layout each time and wraps at the end, so the result averages over
        // different layouts.
        auto data = LevelLoader::ReadCompact(layouts[i++ % layouts.size()]);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_ParseOneLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
