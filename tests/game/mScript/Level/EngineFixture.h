/*
 * Gives each test a freshly reset engine and an empty folder that serves as both data paths, and
 * takes them away again afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Paths.h"
#include "engine/util/PlayerPrefs.h"

// A fresh headless engine with its own data folder.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::StaticReset::RunAll();
        engine::Engine::Init();
        // The test's name and the process id keep parallel runs apart; whatever an earlier run
        // left under the same name is removed first.
        folder = std::filesystem::temp_directory_path() /
                 ("h5-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Paths::SetPersistentDataPath(folder.string());
        engine::Paths::SetDataPath(folder.string());
        engine::PlayerPrefs::Reset();
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::StaticReset::RunAll();
        engine::PlayerPrefs::Reset();
        engine::Paths::Reset();
        // The folder goes last, when the engine is down and the paths no longer point to it.
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};
