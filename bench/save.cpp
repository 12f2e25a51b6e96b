/*
 * Times the saving and loading of game progress, both whole through the save manager and split
 * into steps: building the JSON tree, dumping it, parsing it, scanning it without a tree, writing
 * text directly and writing a file. They share one filled progress record, made by the first call
 * of Save() and kept until the process ends. Each benchmark calls Save() before anything else,
 * because that call starts the engine, sets the save folder and fills the record; this lets any of
 * them run alone.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/DUtility/SaveJson.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"

namespace {

// A boot scene whose progress record holds a whole campaign played through.
struct CampaignSave {
    CampaignSave() {
        engine::Log::SetConsoleEnabled(false);
        const auto dir = std::filesystem::temp_directory_path() / "vi_bench_save";
        std::filesystem::remove_all(dir);
        engine::Paths::SetPersistentDataPath(dir.string());
        engine::Engine::Init();
        BuildBootScene();
        ProgressionData& p = Singleton<PersistentData>::Instance()->playerProgresionData;
        for (AreaLocationInfo& area : p.areaList) {
            area.Locked = false;
            // Assigning a whole braced record replaces everything the boot put there, so all
            // levels hold the same data, with two of three stars.
            for (LevelProgressionData& level : area.levelProgressionDatas)
                level = {false, {true, true, false}, {}, 1, 2, 5};
        }
        for (LevelProgressionData& level : p.MasterArea.levelProgressionDatas)
            level.Locked = false;
        for (int& pass : p.atlantisLevelProgress)
            pass = 1;
        manager = DUtitlity::SaveManager::Instance();
        // Writes the files once, so that BM_LoadAll finds something to read even when BM_SaveAll
        // has not run.
        manager->SaveAll();
    }
    // The only instance is a static, so this runs at process exit, after the last benchmark.
    ~CampaignSave() { engine::Engine::Shutdown(); }
    DUtitlity::SaveManager* manager = nullptr;
};

CampaignSave& Save() {
    // Built on the first call and reused afterwards, also when the library calls a benchmark again
    // to settle its iteration count. Every caller calls it outside its timed loop, so the boot is
    // not measured.
    static CampaignSave save;
    return save;
}

void BM_SaveAll(benchmark::State& state) {
    DUtitlity::SaveManager* manager = Save().manager;
    for (auto _ : state)
        manager->SaveAll();
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond);

// The four files read and merged, as at start-up.
void BM_LoadAll(benchmark::State& state) {
    DUtitlity::SaveManager* manager = Save().manager;
    for (auto _ : state) {
        manager->LoadAll();
        // Part of the timed work, but needed in every iteration, or the running tickers would pile
        // up.
        manager->StopAllRoutines();  // each load starts the ticker again
    }
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The parts of a save of the progress record.
void BM_ProgressToJson(benchmark::State& state) {
    // Called only for its effect: the record must be filled before the reference below is used.
    Save();
    const ProgressionData& p = Singleton<PersistentData>::Instance()->playerProgresionData;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveJson::Write(p));
}
BENCHMARK(BM_ProgressToJson)->Unit(benchmark::kMillisecond);

void BM_ProgressDump(benchmark::State& state) {
    Save();
    // The tree is built once before the loop, so only turning it into text is timed.
    const nlohmann::json j = SaveJson::Write(Singleton<PersistentData>::Instance()->playerProgresionData);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Json::Dump(j));
}
BENCHMARK(BM_ProgressDump)->Unit(benchmark::kMillisecond);

void BM_ProgressParse(benchmark::State& state) {
    Save();
    const std::string text =
        engine::Json::Dump(SaveJson::Write(Singleton<PersistentData>::Instance()->playerProgresionData));
    for (auto _ : state) {
        // A new value each time, so the figure includes freeing the parsed tree at the end of
        // every iteration.
        nlohmann::json j;
        engine::Json::TryParse(text, j);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_ProgressParse)->Unit(benchmark::kMillisecond);

void BM_WriteFile(benchmark::State& state) {
    Save();
    // A fixed 1.5 million bytes, so the result does not depend on the size of the progress record.
    const std::string text(1500000, 'x');
    // The path lies in the folder set by Save(), so it must be asked for after that call.
    const std::string path = DUtitlity::SaveManager::SavePath("bench.txt");
    for (auto _ : state)
        engine::Files::WriteAllText(path, text);
}
BENCHMARK(BM_WriteFile)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A parser handler that keeps nothing. Returning true tells the parser to go on, so the text is
// read and checked to its end without a tree being built.
struct NullSax : nlohmann::json_sax<nlohmann::json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // False stops the parse at the first error, and sax_parse then returns false.
        return false;
    }
};

// Set against BM_ProgressParse, this shows roughly how much of a parse goes into building the
// tree.
void BM_ProgressLex(benchmark::State& state) {
    Save();
    std::string text;
    SaveJson::AppendText(text, Singleton<PersistentData>::Instance()->playerProgresionData);
    for (auto _ : state) {
        NullSax sax;
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(text, &sax));
    }
}
BENCHMARK(BM_ProgressLex)->Unit(benchmark::kMillisecond);

void BM_ProgressText(benchmark::State& state) {
    Save();
    for (auto _ : state) {
        // AppendText adds to what is there, so a string kept across iterations would grow without
        // end. Starting empty also puts the string's growth into the figure.
        std::string text;
        SaveJson::AppendText(text, Singleton<PersistentData>::Instance()->playerProgresionData);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ProgressText)->Unit(benchmark::kMillisecond);

}  // namespace
