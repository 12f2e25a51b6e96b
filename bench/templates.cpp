// Templates: building a 200-node window, and reading and checking every template of the game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundlePacker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

using namespace engine;

namespace {

// A window of 40 rows, each a framed row with an icon, a caption, a count and a button bound to the
// window: 1 + 1 + 40 * 5 = 202 nodes, with references and bindings to resolve.
std::string Window200() {
    std::string rows;
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0) rows += ",";
        // Row 0 stands at 300 and row 39 at 300 - 39 * 16 = -324. At 90 high and 16 apart the rows
        // overlap. The number in the name keeps the 40 siblings apart.
        rows +=
            R"({"name": "Row)" + n + R"(", "rect": {"pos": [0, )" + std::to_string(300 - i * 16) +
            R"(], "size": [900, 90]}, "components": [{"type": "Image", "sprite": "PanelBlue", "imageType": "Sliced"}],
            "children": [
              {"name": "Icon", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pos": [56, 0], "size": [80, 80]},
               "components": [{"type": "Image", "sprite": "Coin", "preserveAspect": true}]},
              {"name": "Caption", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pos": [60, 0], "size": [-130, 0]},
               "components": [{"type": "Text", "term": "Row", "fontSize": 30, "alignment": "MiddleLeft"}]},
              {"name": "Count", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pos": [-200, 0], "size": [100, 60]},
               "components": [{"type": "Text", "text": "x3", "fontSize": 30}]},
              {"name": "Buy", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pos": [-80, 0], "size": [140, 70]},
               "components": [{"type": "Image", "sprite": "ButtonGreen", "imageType": "Sliced"},
                              {"type": "UIButton", "targetGraphic": ".", "onClick": {"target": "/", "method": "Show"}}]}]})";
    }
    // The rows go into Body's children. The closing text then ends Body, the window's child list,
    // the root and the template, in that order, so another level of nesting needs its own brackets
    // there.
    return R"({"template": "Bench - Window200", "root": {"name": "Window", "rect": {"size": [1000, 800]},
        "components": [{"type": "Canvas"}, {"type": "UIPanel", "startHidden": true}],
        "children": [{"name": "Body", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                      "components": [{"type": "Image", "sprite": "WindowFrame", "imageType": "Sliced"}],
                      "children": [)" +
           rows + "]}]}}";
}

// Brings the engine up, writes the window's source and manifest, packs them and opens the result,
// so the benchmark finds its template by name. Each step needs the one before it.
struct Fixture {
    Fixture() {
        Log::SetConsoleEnabled(false);
        EngineConfig config;
        config.headless = true;
        Engine::Init(config);
        TemplateLibrary::Install();
        const std::string dir = (std::filesystem::temp_directory_path() / "vi-bench-templates").string();
        Files::WriteAllText(Files::Combine(dir, "src/Window200.json"), Window200());
        Files::WriteAllText(
            Files::Combine(dir, "src/manifest.json"),
            R"({"assets": [{"name": "Bench - Window200", "type": "template", "file": "Window200.json"}]})");
        // The packed file lies beside src and not in it, so packing again in a later run doesn't
        // meet its own output among the sources.
        BundlePacker::PackFolder(Files::Combine(dir, "src"), Files::Combine(dir, "bench"), nullptr);
        bundle = AssetBundle::LoadFromFile(Files::Combine(dir, "bench"));
    }
    ~Fixture() {
        // Unloading comes while the engine still runs; the member pointer to the bundle is let go
        // only after this body has ended.
        AssetBundle::UnloadAllAssetBundles(false);
        Engine::Shutdown();
    }
    std::shared_ptr<AssetBundle> bundle;
};

void BM_InstantiateWindow200(benchmark::State& state) {
    Fixture f;
    std::vector<TemplateError> errors;
    // A first build through the call that hands back errors keeps compiling out of the timing. If
    // it reports an error, the measuring loop is skipped and the benchmark shows that error.
    GameObject::Destroy(
        TemplateLibrary::Instantiate("Bench - Window200", nullptr, &errors));  // compiled once
    if (!errors.empty()) state.SkipWithError(errors.front().ToString().c_str());
    for (auto _ : state) {
        GameObject* window = Templates::Instantiate("Bench - Window200");
        benchmark::DoNotOptimize(window);
        // Taking the window down and stepping a frame stay off the clock, so the figure covers
        // building alone.
        state.PauseTiming();
        GameObject::Destroy(window);
        Engine::Step();
        state.ResumeTiming();
    }
    // Typed in, not counted: it has to change along with the rows and nodes of Window200.
    state.counters["nodes"] = 202;
}
BENCHMARK(BM_InstantiateWindow200)->Unit(benchmark::kMillisecond);

// Every template the game ships, read from its bundle or the built-in folder and checked, from cold.
void BM_ReadAndCheckEveryTemplate(benchmark::State& state) {
    Fixture f;
    // Keeps the bundles open through the timed loop. Declared after the fixture, so they are let
    // go before it shuts the engine down.
    std::vector<std::shared_ptr<AssetBundle>> open;
    std::vector<std::string> names;
    for (const std::string& dir : {Paths::streamingAssetsPath(), Files::Combine(VI_DATA_DIR, "server")}) {
        for (const std::string& file : Files::ListFiles(dir)) {
            auto bundle = AssetBundle::LoadFromFile(file);
            // A file that gives no bundle is passed over.
            if (!bundle) continue;
            open.push_back(bundle);
            for (const BundleAsset& a : bundle->assets())
                if (a.type == "template" && !a.file.empty()) names.push_back(a.name);
        }
    }
    for (const std::string& file : Files::ListFiles(Files::Combine(Paths::assetsPath(), "templates"))) {
        const std::string n = Files::FileName(file);
        // Cuts the five characters of the ending, so Shop.json gives Shop. A name already found in
        // a bundle is listed again and checked twice.
        if (n.ends_with(".json")) names.push_back(n.substr(0, n.size() - 5));
    }
    std::size_t errors = 0;
    for (auto _ : state) {
        // Cleared inside the timed part on each pass; otherwise the passes after the first could
        // be served from the cache.
        TemplateLibrary::ClearCache();
        for (const std::string& n : names)
            errors += TemplateLibrary::Check(n).size();
    }
    state.counters["templates"] = static_cast<double>(names.size());
    // A sum over all passes: 2 errors in each of 10 passes show as 20.
    state.counters["errors"] = static_cast<double>(errors);
}
BENCHMARK(BM_ReadAndCheckEveryTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
