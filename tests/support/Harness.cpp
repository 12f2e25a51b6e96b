/*
 * Builds and takes down the world a headless test runs in: static state, a temporary data folder,
 * preferences, a fixed clock and the engine. SetUp prepares the rest before Engine::Init, so the
 * engine starts from it, and TearDown shuts the engine down before undoing it. The stepping
 * methods hand straight over to the engine.
 */
#include "tests/support/Harness.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/locale/Localization.h"
#include "engine/util/Clock.h"
#include "engine/util/Paths.h"
#include "engine/util/PlayerPrefs.h"

namespace engine::test {

namespace {

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vi-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable buffer with a closing zero.
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder");
    return std::string(buf.data());
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

EngineTest::~EngineTest() {
    // A SetUp that threw still leaves the process clean for the next test.
    if (!_torn && _log) TearDown();
}

void EngineTest::SetUp() {
    // A test may tear down and set up again to start a second fresh game.
    _torn = false;
    _log = std::make_unique<LogCapture>();
    Log::SetConsoleEnabled(false);
    // Runs before the paths, clock and engine are configured, so the resets can't undo those.
    StaticReset::RunAll();
    _dataDir = MakeTempDir();
    Paths::SetPersistentDataPath(_dataDir);
    Paths::SetDataPath(_dataDir);
    PlayerPrefs::Reset();
    Clock::SetFixed(_options.now);
    EngineConfig config;
    config.headless = true;
    config.fixedStep = _options.fixedStep;
    config.seed = _options.seed;
    Engine::Init(config);
    Localization::SetCurrentLanguage(_options.language, false);
}

void EngineTest::TearDown() {
    // Makes a second call do nothing, as when a test has torn down by itself and GoogleTest calls
    // this again.
    if (_torn) return;
    _torn = true;
    Engine::Shutdown();
    StaticReset::RunAll();
    PlayerPrefs::Reset();
    Paths::Reset();
    Clock::UseSystem();
    if (HasFailure() && _log) {
        for (const auto& line : _log->Lines())
            std::cerr << "[log " << LevelName(line.level) << "] " << line.text << "\n";
    }
    // With an error_code, a folder that can't be removed doesn't throw, and the clean-up goes on.
    std::error_code ec;
    if (!_dataDir.empty()) std::filesystem::remove_all(_dataDir, ec);
    Log::SetConsoleEnabled(true);
    _log.reset();
}

void EngineTest::Step() {
    Engine::Step();
}

void EngineTest::StepFrames(int frames) {
    Engine::StepFrames(frames);
}

void EngineTest::Advance(double seconds) {
    Engine::Advance(seconds);
}

void EngineTest::SetFixedStep(double seconds) {
    Engine::SetFixedStep(seconds);
}

std::string EngineTest::DataFile(const std::string& name) const {
    return (std::filesystem::path(_dataDir) / name).string();
}

}  // namespace engine::test
