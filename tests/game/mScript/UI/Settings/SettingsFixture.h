#pragma once

#include <functional>
#include <string>

#include "GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/locale/Localization.h"
#include "engine/util/PlayerPrefs.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "platform/PlatformSettings.h"
#include "platform/UrlOpener.h"
#include "tests/support/Harness.h"

// The real game, headless at 1/64 s a frame, launched as a returning player: the boot scene's
// managers, the settings UI that lives across scenes and the island scene.
class SettingsTest : public engine::test::EngineTest {
  protected:
    explicit SettingsTest(engine::test::HarnessOptions options = {}) : EngineTest(options) {}
    void SetUp() override {
        EngineTest::SetUp();
        Launch(true);
    }
    void TearDown() override {
        platform::PlatformSettings::Reset();
        EngineTest::TearDown();
    }

    // The boot scene built and the first scene open; a fresh player starts in the first level.
    void Launch(bool returning) {
        platform::PlatformSettings::Reset();
        platform::PlatformSettings::SetDeviceCountry("FR");
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        Step();
        ASSERT_NE(PlayerStatusData::Instance, nullptr);
        if (returning) Status().FinishedFirstLevel = true;
        ASSERT_TRUE(RunUntil([&] { return Idle() && InScene(returning ? "island" : "level"); }));
        StepFrames(3);
        ASSERT_NE(PlayerSettingsUI::Instance, nullptr);
    }

    // The game quits (saving everything) and starts again on the same data folder.
    void Restart() {
        engine::Engine::SendApplicationQuit();
        engine::Engine::Shutdown();
        engine::StaticReset::RunAll();
        engine::PlayerPrefs::Reset();
        engine::EngineConfig config;
        config.headless = true;
        config.fixedStep = options().fixedStep;
        config.seed = options().seed;
        engine::Engine::Init(config);
        engine::Localization::SetCurrentLanguage(options().language, false);
        Launch(true);
    }

    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    static bool InScene(const char* name) { return engine::SceneManager::activeSceneName() == name; }
    static bool Idle() { return !Transitor().LoadingScene(); }

    // Into the first campaign level and back out to the island.
    void EnterLevel() {
        Transitor().LoadLevel(AreaInfoManager::GetLevelInfo(0), 0, false);
        ASSERT_TRUE(RunUntil([&] { return Idle() && InScene("level"); }));
        StepFrames(3);
    }
    void LeaveLevel() {
        Transitor().LoadNext(PlayerEndGameSelection::Normal);
        ASSERT_TRUE(RunUntil([&] { return Idle() && InScene("island"); }));
        StepFrames(3);
    }

    static PlayerStatusData& Status() { return *PlayerStatusData::Instance; }
    static SceneTransitor& Transitor() { return *SceneTransitor::Instance(); }
    static PersistentData& Progress() { return *PersistentData::Instance(); }
    static PlayerSettingsUI& Settings() { return *PlayerSettingsUI::Instance; }

    // Opens the settings panel and lets its show animation end.
    void OpenPanel() {
        Settings().Show(true);
        Advance(0.6);
    }
    static bool Visible(const engine::Ref<engine::UIPanel>& panel) { return panel && panel->IsVisible(); }
    static bool Active(engine::Component* c) { return c != nullptr && c->gameObject()->activeInHierarchy(); }
};
