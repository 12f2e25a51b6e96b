/*
 * Turns the command line into one run of the engine and an exit code. Options are parsed first,
 * then the data path, language and clock are set, the engine is initialised, and a window with
 * sound is opened unless the run is headless. Next comes one kind of content: level scan, template
 * preview, demo or game. The loop steps the engine until the window closes, a quit is requested or
 * the frame budget ends; then the quit notice goes out, the screenshot is written and everything
 * is shut down.
 */
#include <SDL.h>
#include <CLI/CLI.hpp>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdint>
#include <memory>
#include <string>

#include "DemoGallery.h"
#include "DemoWidgets.h"
#include "GameEntry.h"
#include "TemplatePreview.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Window.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "engine/util/Random.h"
#include "mScript/CardLevelScanner.h"
#include "mScript/Level/Test/DebugOptions.h"
#include "mScript/Level/Test/TestLevelLoader.h"
#include "platform/DebugConsole.h"

namespace {

// Keeps a window without vertical sync from spinning faster than the target rate.
void Pace(std::uint64_t& last) {
    int fps = engine::Time::targetFrameRate();
    // A target of zero or less is paced as 60.
    if (fps <= 0) fps = 60;
    std::uint64_t frame = SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(fps);
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (now - last < frame) {
        // At 60 fps with 10 ms already spent, 6.67 ms remain and the integer division waits 6. A
        // remainder under one millisecond is not waited for at all.
        std::uint64_t waitMs = (frame - (now - last)) * 1000 / SDL_GetPerformanceFrequency();
        if (waitMs > 0) SDL_Delay(static_cast<std::uint32_t>(waitMs));
    }
    // Read again after the delay, so the next frame is measured from here and a late frame is not
    // made up for by shorter ones.
    last = SDL_GetPerformanceCounter();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Big buffers (decoded images, texture copies) go back to the system when freed; by default
    // the threshold rises with each one freed and later ones stay in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    CLI::App cli{"Vantrel Island solitaire"};
    bool headless = false;
    // Negative means no limit. The option's check refuses negative input, so only this default
    // gives an endless run.
    int64_t frames = -1;
    std::string dataDir;
    uint32_t seed = 0;
    // Kept apart from the value because 0 is a valid seed.
    bool seeded = false;
    std::string now;
    std::string screenshot;
    bool demo = false;
    bool scanLevels = false;
    std::string templateName;
    std::string language;
    int launchLevel = -1;
    bool debugOptions = false;
    cli.add_flag("--headless", headless, "Run without a window on a fixed clock");
    cli.add_option("--frames", frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "Folder for saves and preferences");
    cli.add_option_function<uint32_t>(
        "--seed",
        [&](const uint32_t& v) {
            seed = v;
            seeded = true;
        },
        "Seed of the random source");
    cli.add_option("--now", now, "Local date and time the clock starts at (YYYY-MM-DD HH:MM:SS)");
    cli.add_option("--screenshot", screenshot, "Write the window to this PNG file before quitting");
    cli.add_flag("--demo", demo, "Show the engine's gallery instead of the game");
    cli.add_flag(
        "--scan-levels", scanLevels,
        "Development: append a report of every campaign layout to AllLevelDatas.txt in the data folder");
    cli.add_option("--template", templateName,
                   "Development: show only this template (NAME, or NAME/PATH for one of its panels) on a "
                   "neutral backdrop");
    cli.add_option(
        "--language", language,
        "Language of the texts, as the game names it (\"English\", \"German\", \"Chinese (Simplified)\"); "
        "kept for later starts");
    cli.add_option("--level", launchLevel,
                   "Development: once the launch has opened its first scene, play campaign level N "
                   "(counted from 0, as the debug loader counts)")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--debug-options", debugOptions,
                 "Development: the debug options console, opened and closed with F12");
    int launchMasterLevel = -1;
    int launchAtlantisLevel = -1;
    cli.add_option("--master-level", launchMasterLevel,
                   "Development: as --level, for master level N (counted from 0)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--atlantis-level", launchAtlantisLevel,
                   "Development: as --level, for level N of the Atlantis track (counted from 0)")
        ->check(CLI::NonNegativeNumber);
    // Returns from main on a parse error or after printing the help, before anything has been set
    // up.
    CLI11_PARSE(cli, argc, argv);

    // Must come before the language is chosen, since the player's stored choice may be read there.
    if (!dataDir.empty()) engine::Paths::SetPersistentDataPath(dataDir);
    // The command line's choice, else the player's stored one, else the system's.
    engine::Localization::Start(language);
    if (!now.empty()) {
        engine::DateTime start;
        if (!engine::DateTime::TryParse(now, start)) {
            engine::Log::Error("--now: not a date and time: " + now);
            return 2;
        }
        engine::Clock::StartAt(start);
    }
    // Checked before the engine starts, so this return leaves nothing to shut down.
    if (!screenshot.empty() && headless) {
        engine::Log::Error("--screenshot needs the window (drop --headless)");
        return 2;
    }

    engine::EngineConfig config;
    config.headless = headless;
    // Without --seed the timer's low 32 bits serve, so runs differ.
    config.seed = seeded ? seed : static_cast<uint32_t>(SDL_GetPerformanceCounter());
    engine::Engine::Init(config);
    if (seeded) engine::Random::InitState(seed);
    engine::RenderModule::Register();

    // Stays closed in a headless run; the isOpen tests in the loop then skip both event pumping
    // and pacing.
    engine::Window window;
    if (!headless) {
        engine::WindowOptions options;
        options.title = "Vantrel Island";
        // OpenGL on a hardware driver, else SDL's software renderer; SDL_RENDER_DRIVER overrides.
        options.driver = SDL_getenv("SDL_RENDER_DRIVER") ? SDL_getenv("SDL_RENDER_DRIVER") : "";
        if (!window.Open(options)) return 1;
        // Sound is optional: when no backend can be made, the run goes on without installing one.
        if (auto backend = engine::SdlAudioBackend::Create())
            engine::AudioBackend::Install(std::move(backend));
    }

    // The order of the tests is the precedence when several modes are given: scan, then template,
    // then demo, then the game.
    if (scanLevels) {
        CardLevelScanner::CreateForCampaign();
        // Replaces any --frames value, so a scan ends by itself.
        frames = 2;  // it reports before its first frame
    } else if (!templateName.empty()) {
        if (!TemplatePreview::Open(templateName)) return 2;
    } else if (demo) {
        DemoGallery::Create();
        DemoWidgets::Create();
    } else {
        // The scenes have to be registered before LoadScene(0) below can find the first one.
        RegisterGameScenes();
        // Remains -1 when --level is absent. Like the other launch levels, it is set before the
        // first scene is loaded.
        TestLevelLoader::LaunchLevel = launchLevel;
        if (debugOptions) {
            // Static, so the registered object outlives this block and lasts through the frame
            // loop.
            static DebugOptions options;
            platform::DebugConsole::Enable(true);
            options.RegisterWithConsole();
        }
        TestLevelLoader::LaunchMasterLevel = launchMasterLevel;
        TestLevelLoader::LaunchAtlantisLevel = launchAtlantisLevel;
        engine::SceneManager::LoadScene(0);
    }

    std::uint64_t last = SDL_GetPerformanceCounter();
    bool quitSent = false;
    // With --frames 0 the body never runs, but the quit notice and the shutdown below still do.
    for (int64_t frame = 0; frames < 0 || frame < frames; ++frame) {
        if (window.isOpen() && !window.PumpEvents()) {
            // Sent here because the loop ends before another step; quitSent stops the call after
            // the loop from repeating it.
            engine::Engine::SendApplicationQuit();
            quitSent = true;
            break;
        }
        engine::Engine::Step();
        if (engine::Engine::quitRequested()) break;
        if (window.isOpen()) Pace(last);
    }
    // A quit request or the end of the frame budget is a quit too: the game saves on it.
    if (!quitSent) engine::Engine::SendApplicationQuit();

    int status = 0;
    // Taken while the engine and the window still exist. A failure only changes the exit code; the
    // cleanup below runs either way.
    if (!screenshot.empty() && !engine::RenderPipeline::Screenshot(screenshot)) status = 1;
    engine::Engine::Shutdown();
    engine::AudioBackend::Reset();
    window.Close();
    return status;
}
