// The settings panel's costs in the real game, a returning player on the island: the portrait
// picker's first opening (made from its template, page 0 drawn) and a page change, and a whole
// frame with the settings panel open in the set-0 language (CJK face). In a window under Xvfb when
// there is a display, else on the null device (the frame then builds its draw list only).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GameEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/locale/Localization.h"
#include "engine/render/NullDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "mScript/UI/Settings/PortraitUI.h"
#include "platform/PlatformSettings.h"

using namespace engine;

namespace {

constexpr double kStep = 1.0 / 64.0;

struct Game {
    explicit Game(const char* language) {
        Log::SetConsoleEnabled(false);
        folder = std::filesystem::temp_directory_path() / ("vi-bench-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        Paths::SetPersistentDataPath(folder.string());
        Engine::Init({.headless = std::getenv("DISPLAY") == nullptr, .fixedStep = kStep});
        Localization::SetCurrentLanguage(language, false);
        RenderModule::Register();
        if (std::getenv("DISPLAY") != nullptr) {
            WindowOptions o;
            o.vsync = false;
            windowed = window.Open(o);
        }
        if (!windowed) RenderDevice::Install(std::make_unique<NullDevice>(1280, 720));
        platform::PlatformSettings::SetDeviceCountry("FR");
        RegisterGameScenes();
        SceneManager::LoadScene(0);
        Frame();
        PlayerStatusData::Instance->FinishedFirstLevel = true;
        for (int i = 0; i < 64 * 60; ++i) {
            if (SceneManager::activeSceneName() == "island" && !SceneTransitor::Instance()->LoadingScene())
                break;
            Frame();
        }
        for (int i = 0; i < 64 * 6; ++i)
            Frame();
    }
    ~Game() {
        Engine::Shutdown();
        window.Close();
        RenderDevice::Reset();
        std::filesystem::remove_all(folder);
    }
    void Frame() {
        if (windowed) window.PumpEvents();
        Engine::StepWith(kStep);
    }
    std::filesystem::path folder;
    Window window;
    bool windowed = false;
};

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The first opening: the click, the frame that makes the window, the frame that draws page 0.
void BM_PortraitPickerFirstOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>("English");
        state.ResumeTiming();
        PlayerSettingsUI::Instance->ClickPortrait();
        game->Frame();
        game->Frame();
        benchmark::DoNotOptimize(PlayerSettingsUI::Instance->PortraitWindow.get());
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PortraitPickerFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// A page change of the open picker and the frame that shows it.
void BM_PortraitPickerPageChange(benchmark::State& state) {
    Game game("English");
    PlayerSettingsUI::Instance->ClickPortrait();
    for (int i = 0; i < 64; ++i)
        game.Frame();
    PortraitUI* picker = PlayerSettingsUI::Instance->PortraitWindow.get();
    if (picker == nullptr) {
        state.SkipWithError("no picker");
        return;
    }
    for (auto _ : state) {
        picker->NextPage();
        game.Frame();
    }
}
BENCHMARK(BM_PortraitPickerPageChange)->Unit(benchmark::kMillisecond);

// A frame with the settings panel open, everything redrawn, in the set-0 language.
void BM_SettingsPanelFrameSet0(benchmark::State& state) {
    const auto start = std::chrono::steady_clock::now();
    Game game("Chinese (Simplified)");
    state.counters["launch_ms"] = Ms(std::chrono::steady_clock::now() - start);
    PlayerSettingsUI::Instance->Show(true);
    for (int i = 0; i < 64; ++i)
        game.Frame();
    for (auto _ : state) {
        RenderPipeline::RedrawWhole();
        game.Frame();
    }
    state.counters["windowed"] = game.windowed ? 1 : 0;
}
BENCHMARK(BM_SettingsPanelFrameSet0)->Unit(benchmark::kMillisecond);

}  // namespace
