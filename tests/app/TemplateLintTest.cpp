/*
 * Builds the templates the bundles and the built-in folder provide and turns each reported error
 * into a test failure. Bundles are loaded one at a time, and their template entries go either to
 * Lint, when they have a data file, or to a check of whether game code registers them.
 * RegisterGameScenes has to run before those checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameEntry.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/util/Files.h"
#include "engine/util/Paths.h"
#include "tests/support/Harness.h"

namespace {

// Listed in a bundle but not made yet by anyone: their windows are still to be built. Take a
// name out when its template lands (the test says so).
const std::set<std::string> kNotBuiltYet = {
    "cardhintmanager",
    "welfaretime",
};

class TemplateLintTest : public engine::test::EngineTest {
  protected:
    void TearDown() override {
        engine::AssetBundle::UnloadAllAssetBundles(false);
        EngineTest::TearDown();
    }

    // Builds one data template alone and reports every error it gives.
    void Lint(const std::string& name, const std::string& where) {
        SCOPED_TRACE(where + ": " + name);
        std::vector<engine::TemplateError> errors;
        engine::GameObject* root = engine::TemplateLibrary::Instantiate(name, nullptr, &errors);
        EXPECT_NE(root, nullptr);
        for (const auto& e : errors)
            ADD_FAILURE() << e.ToString();
        // The template is destroyed and a frame run before the next is built, so that each is
        // tested alone.
        engine::GameObject::Destroy(root);
        Step();
        ++linted;
    }

    int linted = 0;
};

TEST_F(TemplateLintTest, EveryTemplateOfEveryBundleAndOfTheBuiltInFolderBuildsWithoutAnError) {
    // The templates game code registers (pieces a game part builds at run time).
    RegisterGameScenes();
    std::vector<std::string> bundles;
    for (const std::string& dir :
         {engine::Paths::streamingAssetsPath(), std::string(VI_DATA_DIR) + "/server"})
        for (const std::string& f : engine::Files::ListFiles(dir))
            bundles.push_back(f);
    // Sorted so that the bundles load in the same order whatever order the folder listing gives.
    std::sort(bundles.begin(), bundles.end());
    ASSERT_FALSE(bundles.empty());
    for (const std::string& path : bundles) {
        auto bundle = engine::AssetBundle::LoadFromFile(path);
        ASSERT_TRUE(bundle) << path;
        for (const engine::BundleAsset& asset : bundle->assets()) {
            if (asset.type != "template") continue;
            // An entry with a file is built from data. One without must be registered by code,
            // unless it is on the list above; there the check is reversed, so a stale entry such
            // as "welfaretime" fails once something makes it.
            if (!asset.file.empty()) {
                Lint(asset.name, bundle->name());
            } else if (kNotBuiltYet.contains(asset.name)) {
                EXPECT_FALSE(engine::Templates::Has(asset.name))
                    << asset.name << " is made now: take it off the list of templates not built yet";
            } else {
                EXPECT_TRUE(engine::Templates::Has(asset.name))
                    << bundle->name() << " lists the template " << asset.name << ", which nothing makes";
            }
        }
        bundle->Unload(false);
    }
    const std::string builtIn = engine::Files::Combine(engine::Paths::assetsPath(), "templates");
    for (const std::string& path : engine::Files::ListFiles(builtIn)) {
        const std::string f = engine::Files::FileName(path);
        // The 5 is the length of ".json": "shop.json" is built as "shop".
        if (f.ends_with(".json")) Lint(f.substr(0, f.size() - 5), "templates");
    }
    // Puts the number of templates tried, failed ones included, in the test report.
    RecordProperty("templates", linted);
}

}  // namespace
