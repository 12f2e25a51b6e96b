// The card table headless: the CPU a deal takes (its planning and a 30-card stock), and a frame of a
// table in play, timed whole with the scripts' share beside it, one of the same table at rest, one
// during chain lightning and one of an Atlantis level with its bubbles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/Atlantis/AtlantisComboBar.h"
#include "mScript/Atlantis/BubbleCreator.h"
#include "mScript/Level/ChainLightningSkill.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Thirty cards in four rows within the table's usable area, each row lying on the one above it
// (8, 8, 7 and 7 cards; no two cards of a row overlap, so a tap finds the card it aims at), a random
// deal and a stock of 30.
std::shared_ptr<LevelInfo> Rows() {
    using nlohmann::json;
    const int widths[4] = {8, 8, 7, 7};
    auto id = [&widths](int row, int column) {
        int n = column;
        for (int r = 0; r < row; ++r)
            n += widths[r];
        return n;
    };
    json cards = json::array();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < widths[row]; ++column) {
            // The card just below in the next row lies on this one.
            const bool covered = row < 3 && column < widths[row + 1];
            cards.push_back({{"i", id(row, column)},
                             {"x", 114.0f + 113.0f * static_cast<float>(column)},
                             {"y", 150.0f + 80.0f * static_cast<float>(row)},
                             {"z", row},
                             {"u", covered ? 0 : 1},
                             {"v", covered ? json::array({id(row + 1, column)}) : json::array({-1})},
                             {"r", 0}});
        }
    auto info = std::make_shared<LevelInfo>();
    info->levelIndex = 30;
    info->cost = 300;
    info->time = 240;
    info->handCardCount = 30;
    info->TotalSpecialCardCount = 0;
    info->LevelDataText = json{{"f", {{"p", 0}, {"n", json::array()}, {"cards", cards}}}}.dump();
    return info;
}

// One headless game, booted once, playing the benchmark's level.
struct Game {
    std::shared_ptr<LevelInfo> level = Rows();

    Game() {
        engine::Log::SetConsoleEnabled(false);
        const auto folder = std::filesystem::temp_directory_path() / "vi-bench-table";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Paths::SetPersistentDataPath(folder.string());
        engine::Clock::SetFixed(engine::DateTime(2024, 6, 3, 12, 0, 0));
        engine::EngineConfig config;
        config.headless = true;
        config.seed = 7;
        engine::Engine::Init(config);
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        engine::Engine::Step();
        PlayerStatusData::Instance->FinishedFirstLevel = true;
        SceneTransitor* transitor = SceneTransitor::Instance();
        Until([&] { return engine::SceneManager::activeSceneName() == "island" && Idle(); });
        transitor->LoadLevel(level.get(), 0, false);
        Until([&] { return engine::SceneManager::activeSceneName() == "level" && Idle() && Dealt(); });
    }
    static bool Idle() {
        SceneTransitor* t = SceneTransitor::Instance();
        return !t->LoadingScene() && t->_animationFinished;
    }
    static LevelManager* Table() { return engine::GameObject::FindObjectOfType<LevelManager>(); }
    // A new deal of the level. An ended game leaves the scene in the game (its end panel and win
    // celebration would stay behind a restart), so that one loads the level again.
    void Redeal() {
        LevelManager* t = Table();
        if (t->GameWon || t->GameLost) {
            SceneTransitor::Instance()->LoadLevel(level.get(), 0, false);
            Until([] { return !Idle(); }, 600);
            Until([] { return engine::SceneManager::activeSceneName() == "level" && Idle() && Dealt(); });
        } else {
            t->Restart();
            Until([] { return Dealt(); });
        }
    }
    static bool Dealt() {
        LevelManager* t = Table();
        return t != nullptr && t->FlyCardCount == 0 && !t->_pool.empty() && ScriptedPlayer::Ready(*t);
    }
    template <class F>
    static int Until(F done, int limit = 20000) {
        int frames = 0;
        while (!done() && frames < limit) {
            engine::Engine::Step();
            ++frames;
        }
        return frames;
    }
    static Game& Instance() {
        static Game game;
        return game;
    }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The time of the frame's script passes (updates, routines, late updates), read between the phase
// handlers that run just before and just after each of them; the routines' share apart.
struct ScriptClock {
    Clock::time_point mark;
    double scripts = 0.0;
    double routines = 0.0;
    ScriptClock() {
        using engine::Engine;
        using engine::FramePhase;
        constexpr int kFirst = -1000000;
        constexpr int kLast = 1000000;
        auto start = [this] { mark = Clock::now(); };
        auto stop = [this](bool routine) {
            return [this, routine] {
                const double d = Seconds(Clock::now() - mark);
                scripts += d;
                if (routine) routines += d;
            };
        };
        Engine::AddPhaseHandler(FramePhase::Input, start, kLast);
        Engine::AddPhaseHandler(FramePhase::Update, stop(false), kFirst);
        Engine::AddPhaseHandler(FramePhase::Tweens, start, kLast);
        Engine::AddPhaseHandler(FramePhase::Routines, stop(true), kFirst);
        Engine::AddPhaseHandler(FramePhase::Animation, start, kLast);
        Engine::AddPhaseHandler(FramePhase::LateUpdate, stop(false), kFirst);
    }
    void Clear() { scripts = routines = 0.0; }
    static ScriptClock& Instance() {
        static ScriptClock clock;
        return clock;
    }
};

// The deal's own work: its planning, made at once, and the steps of its routines that launch the
// table's cards and draw the stock's, less what the routines take in as many idle frames. What the
// cards' flights then cost every frame is the frame's, below.
void BM_Deal(benchmark::State& state) {
    Game::Instance();
    ScriptClock& clock = ScriptClock::Instance();
    double planned = 0.0;
    double scripts = 0.0;
    for (auto _ : state) {
        LevelManager* table = Game::Table();
        const int window = 260;
        clock.Clear();
        for (int i = 0; i < window; ++i)
            engine::Engine::Step();
        const double idleRoutines = clock.routines;
        const double idleScripts = clock.scripts;
        const auto start = Clock::now();
        table->Restart();
        const double planning = Seconds(Clock::now() - start);
        clock.Clear();
        int frames = Game::Until([] { return Game::Dealt(); });
        // The rest of the stock lands in the frames after the first turn.
        for (; frames < window; ++frames)
            engine::Engine::Step();
        const double deal = planning + clock.routines - idleRoutines;
        planned += planning;
        scripts += clock.scripts - idleScripts;
        state.SetIterationTime(deal > 0.0 ? deal : 0.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["planning_us"] = benchmark::Counter(planned * 1e6 / n);
    // Every script pass of the deal's frames beyond idle ones, the flights' face checks included.
    state.counters["all_scripts_us"] = benchmark::Counter(scripts * 1e6 / n);
}
BENCHMARK(BM_Deal)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

// A table being played: a move about every half second, as a quick player makes them. A new deal
// comes (untimed) before the stock runs low or the table clears, so every timed frame is one of play.
void BM_FrameInPlay(benchmark::State& state) {
    Game::Instance();
    ScriptClock& clock = ScriptClock::Instance();
    ScriptedPlayer player;
    int frame = 0;
    double scripts = 0.0;
    // Looked up once (and after each deal), so the timed frames hold no search of the scene.
    LevelManager* table = Game::Table();
    for (auto _ : state) {
        if (table->GameWon || table->GameLost || table->_stock.size() < 3 ||
            table->_interactableCards.size() < 2) {
            state.PauseTiming();
            Game::Instance().Redeal();
            for (int i = 0; i < 260; ++i)
                engine::Engine::Step();
            table = Game::Table();
            state.ResumeTiming();
        }
        if (++frame % 32 == 0) player.Act(*table);
        clock.Clear();
        engine::Engine::Step();
        scripts += clock.scripts;
    }
    state.counters["moves"] = static_cast<double>(player.moves.size());
    state.counters["scripts_us"] =
        benchmark::Counter(scripts * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameInPlay)->Unit(benchmark::kMicrosecond);

// The same table, dealt afresh and left alone: what a frame of the scene costs without moves.
void BM_FrameAtRest(benchmark::State& state) {
    Game::Instance().Redeal();
    for (int i = 0; i < 260; ++i)
        engine::Engine::Step();
    for (auto _ : state)
        engine::Engine::Step();
}
BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMicrosecond);

// A frame while chain lightning strikes the table: a strike every half second, each a take with
// its flight, the camera shaking; a new lightning (untimed) when one ends.
void BM_FrameChainLightning(benchmark::State& state) {
    Game::Instance();
    LevelManager* table = Game::Table();
    auto deal = [] {
        Game::Instance().Redeal();
        // The stock's flights are over.
        for (int i = 0; i < 260; ++i)
            engine::Engine::Step();
    };
    deal();
    if (table->ChainLightningSkill) table->ChainLightningSkill->HitTimes = 8;
    int strikes = 0;
    for (auto _ : state) {
        if (!table->inLighting) {
            state.PauseTiming();
            if (table->_interactableCards.size() < 2 || table->GameWon || table->GameLost) deal();
            table = Game::Table();
            table->CastChainLightningSkill(true);
            ++strikes;
            state.ResumeTiming();
        }
        engine::Engine::Step();
    }
    state.counters["lightnings"] = static_cast<double>(strikes);
}
BENCHMARK(BM_FrameChainLightning)->Unit(benchmark::kMicrosecond);

// A frame of the same table as an Atlantis level, its bar's bubbles rising at the double rate.
void BM_FrameAtlantisBubbles(benchmark::State& state) {
    Game& game = Game::Instance();
    SceneTransitor* transitor = SceneTransitor::Instance();
    Game::Until([] { return Game::Idle(); });
    transitor->LoadAtlantisLevel(game.level.get());
    Game::Until([] {
        LevelManager* t = Game::Table();
        return engine::SceneManager::activeSceneName() == "level" && Game::Idle() && Game::Dealt() &&
               t->IsAtlantisLevel();
    });
    AtlantisComboBar* bar = Game::Table()->AtlantisComboBar.get();
    for (int i = 0; i < 4 && bar; ++i)
        bar->IncreaseCombo({});
    for (int i = 0; i < 260; ++i)
        engine::Engine::Step();
    for (auto _ : state)
        engine::Engine::Step();
    if (bar && bar->bubbleCreator)
        state.counters["bubbles_made"] = static_cast<double>(bar->bubbleCreator->made);
}
BENCHMARK(BM_FrameAtlantisBubbles)->Unit(benchmark::kMicrosecond);

}  // namespace
