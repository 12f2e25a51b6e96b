/*
 * Enters islands and compares what the builder made with the layout data and the player's
 * progress. Shipped() and Layout() read a layout straight from its bundle, so the expected values
 * do not pass through the builder under test. The layout tests pack changed layouts into bundles
 * in the download folder, raise the stored version so that they are preferred, and enter island 5
 * again. The last tests check that the scene and templates hold the objects and types the data
 * names. Progress and downloads must be in place before an island is entered, because it is built
 * on arrival.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundlePacker.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/util/Paths.h"
#include "engine/util/Random.h"
#include "engine/util/Rng.h"
#include "mScript/Level/AreaButton.h"
#include "mScript/Level/AreaButtonManager.h"
#include "mScript/Level/Boat.h"
#include "tests/game/mScript/Level/IslandFixture.h"

namespace {

class IslandInitTest : public IslandFixture {
  protected:
    void Quiet() {
        // Marks these offers as already shown, so that their popups do not open over the island
        // during a test.
        status->ShownStarBox = status->ShownDailyTask = status->ShowMasterLevel = true;
        status->hasFirstRateUs = status->hasRateUs = true;
    }
    // The island's layout as shipped.
    static IslandInfo Shipped(int area) {
        const std::string name = "islandinfo" + std::to_string(area);
        auto bundle =
            engine::AssetBundle::LoadFromFile(std::string(VI_DATA_DIR) + "/StreamingAssets/" + name);
        IslandInfo info;
        // A bundle that does not load leaves the layout empty. Callers notice this when they
        // compare the number of button places with the number of levels.
        if (bundle) {
            IslandInfo::Parse(bundle->LoadText(name).value_or(""), info);
            bundle->Unload(false);
        }
        return info;
    }
    static std::vector<AreaButton*> Buttons() {
        std::vector<AreaButton*> out;
        // The pointers belong to the island now standing, so the list must be fetched again after
        // each Enter().
        for (const auto& b : island()->AreaButtonManager->buttons)
            out.push_back(b.get());
        return out;
    }
};

TEST_F(IslandInitTest, IslandsZeroFiveAndLastBuildOneButtonPerLevelWhereTheirLayoutsSay) {
    Quiet();
    for (int area : {0, 5, 92}) {
        SCOPED_TRACE(area);
        const int levels = Levels(area);
        ASSERT_GT(levels, 0);
        // Progress() opens all the levels of this area but gives them no wins. The loop below adds
        // one win to each, which makes the island count as finished and decides where the boat
        // waits.
        Progress(area, levels);
        for (auto& l : progress->playerProgresionData.areaList[area].levelProgressionDatas)
            l.WinningTimes = 1;
        Enter(area);
        IslandInit* b = builder();
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->hasInfo());
        EXPECT_EQ(b->infoName, "islandinfo" + std::to_string(area));
        const IslandInfo shipped = Shipped(area);
        // Both sizes are asserted before the loop, since it indexes the layout and the buttons
        // with the same i.
        ASSERT_EQ(static_cast<int>(shipped.btnsPos.size()), levels);
        const auto buttons = Buttons();
        ASSERT_EQ(static_cast<int>(buttons.size()), levels);
        for (int i = 0; i < levels; ++i) {
            ASSERT_NE(buttons[i], nullptr);
            EXPECT_TRUE(buttons[i]->gameObject()->activeInHierarchy());
            EXPECT_EQ(buttons[i]->transform()->localPosition().x, shipped.btnsPos[i].x);
            EXPECT_EQ(buttons[i]->transform()->localPosition().y, shipped.btnsPos[i].y);
            // The label shows the level's own index from the area data, which need not be its
            // position on the island.
            EXPECT_EQ(buttons[i]->LevelNumber->text(),
                      std::to_string(AreaInfoManager::GetAreaInfo(area)->LevelInfos[i]->levelIndex));
        }
        // Every level open: all of the path is dotted.
        EXPECT_EQ(b->dotCount(), static_cast<int>(shipped.LigntDotPos.size()));
        // The boat waits on the side the player sails on next: forward on area 0, back from the
        // last island, forward from a finished one.
        ASSERT_TRUE(b->boat);
        // Place 0 is the way back and place 1 the way forward. Area 92 is the last, so only the
        // way back is left.
        const int side = area == 92 ? 0 : 1;
        const auto& place = shipped.boatInfos[side].localPosition;
        EXPECT_EQ(b->boat->transform()->localPosition().x, place.x);
        EXPECT_EQ(b->boat->transform()->localPosition().y, place.y);
        EXPECT_EQ(island()->boat.get(), b->boat.get());
    }
}

TEST_F(IslandInitTest, LocksStarsAndDotsFollowTheProgress) {
    Quiet();
    // The fixed seed makes the random progress the same in every run, so a failure can be
    // repeated.
    engine::Rng rng(20240603u);
    const int area = 5, levels = Levels(area);
    // At least two levels are open, so there is at least one finished level before the last open
    // one, which stays unfinished.
    const int unlocked = rng.Range(2, levels);
    Progress(area, unlocked);
    auto& records = progress->playerProgresionData.areaList[area].levelProgressionDatas;
    for (int i = 0; i + 1 < unlocked; ++i)
        records[i].Star = {true, rng.Range(0, 2) == 1, rng.Range(0, 2) == 1};
    // Finished shows nothing of its in-time and combo stars unless the level was finished.
    records[unlocked - 1].Star = {false, true, true};
    // The records are complete before the island is entered, because the buttons take their looks
    // from them as they are built.
    Enter(area);
    const auto buttons = Buttons();
    ASSERT_EQ(static_cast<int>(buttons.size()), levels);
    // Works for references to game objects and to components: a component is asked through its
    // game object. An empty reference counts as off.
    auto on = [](const auto& ref) {
        if constexpr (requires { ref->gameObject(); })
            return ref && ref->gameObject()->activeSelf();
        else
            return ref && ref->activeSelf();
    };
    for (int i = 0; i < levels; ++i) {
        SCOPED_TRACE(i);
        AreaButton* b = buttons[i];
        const bool open = i < unlocked;
        const StarStruct& s = records[i].Star;
        EXPECT_EQ(b->button->interactable(), open);
        EXPECT_EQ(on(b->LevelNumber), open);
        EXPECT_EQ(on(b->LockImage), !open);
        EXPECT_EQ(on(b->StarOne), s.LevelFinished);
        EXPECT_EQ(on(b->StarTwo), s.LevelFinished && s.LevelOnTime);
        EXPECT_EQ(on(b->StarThree), s.LevelFinished && s.LevelComboFinished);
        // A grey star marks one still to be earned on an open level. A locked level shows neither
        // gold nor grey ones.
        EXPECT_EQ(on(b->GreyImageOne), open && !s.LevelFinished);
        EXPECT_EQ(on(b->GreyImageTwo), open && !(s.LevelFinished && s.LevelOnTime));
    }
    // The layout lists the number of dots to show per open level: with 4 levels open, entry 3
    // applies.
    EXPECT_EQ(builder()->dotCount(), Shipped(area).LigntDotShowIndex[unlocked - 1]);
}

// A downloaded island layout is outside input: whatever it holds, the island is built safely.
class BadLayoutTest : public IslandInitTest {
  protected:
    // Puts a layout in the download folder as island 5's bundle.
    void Download(const std::string& layoutText, bool withBackground = true,
                  const std::vector<std::uint8_t>* background = nullptr) {
        // The source folder is made anew on each call, so a picture from an earlier download
        // cannot slip into this bundle.
        const std::string src = DataFile("badsrc");
        std::filesystem::remove_all(src);
        std::filesystem::create_directories(src);
        nlohmann::json manifest = {
            {"assets", {{{"name", "islandinfo5"}, {"type", "json"}, {"file", "l.json"}}}}};
        engine::Files::WriteAllText(src + "/l.json", layoutText);
        if (withBackground) {
            manifest["assets"].push_back({{"name", "islandbg5"}, {"type", "texture"}, {"file", "b.png"}});
            auto shipped =
                engine::AssetBundle::LoadFromFile(std::string(VI_DATA_DIR) + "/StreamingAssets/islandinfo5");
            // Unless another picture is passed in, the shipped one goes along, so that the layout
            // text is the only thing that differs.
            const auto png = shipped->LoadBytes("islandbg5").value_or(std::vector<std::uint8_t>{});
            shipped->Unload(false);
            engine::Files::WriteAllBytes(src + "/b.png", background ? *background : png);
        }
        engine::Files::WriteAllText(src + "/manifest.json", manifest.dump());
        // Packed under the shipped bundle's own name into the folder where downloads are kept; the
        // version set below makes the game choose it over the built-in one.
        const std::string to = engine::Files::Combine(DownloadManage::Instance->savePath, "islandinfo5");
        ASSERT_TRUE(engine::BundlePacker::PackFolder(src, to, nullptr));
        // A newer version than the one that shipped.
        status->ResVersion["islandinfo5"] = 99;
    }
    void EnterDownloaded() {
        // Tests visit island 5 several times in a row, so the wait looks for a new area manager
        // and not just for the scene.
        const engine::InstanceId before = AreaManager::Instance ? AreaManager::Instance->GetInstanceID() : 0;
        transitor->LoadArea(5);
        ASSERT_TRUE(RunUntil([&] { return OnIsland() && AreaManager::Instance->GetInstanceID() != before; }));
        ASSERT_TRUE(RunUntil([&] { return !AreaManager::Instance->ChainRunning(); }));
    }
    static nlohmann::json Layout() {
        auto shipped =
            engine::AssetBundle::LoadFromFile(std::string(VI_DATA_DIR) + "/StreamingAssets/islandinfo5");
        nlohmann::json j = nlohmann::json::parse(shipped->LoadText("islandinfo5").value_or("{}"));
        shipped->Unload(false);
        return j;
    }
};

// Each case changes a copy of the shipped layout, downloads it and enters the island. Broken text
// must leave the island without a layout; layouts that can be read but do not fit are built as far
// as they go, with a warning where the case names one.
TEST_F(BadLayoutTest, ABadLayoutNeverReadsOutOfRange) {
    Quiet();
    const int levels = Levels(5);
    struct Case {
        const char* what;
        std::function<std::string(nlohmann::json)> layout;
        int unlocked;
        int buttons;  // -1: no layout at all
        int dots;     // -1: the shipped count for `unlocked`
        bool boat;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"not a layout",
         [](nlohmann::json) { return std::string("{\"bg\": \"islandbg5\", \"btnsPos\": [[1,"); }, 5, -1, 0,
         false, "unreadable"},
        {"a field of the wrong kind",
         [](nlohmann::json j) {
             // One entry of the wrong type is enough for the whole layout to be refused, so no
             // buttons are expected here, rather than all but one.
             j["btnsPos"][3] = "here";
             return j.dump();
         },
         5, -1, 0, false, "unreadable"},
        {"more buttons than levels",
         [](nlohmann::json j) {
             // Six places too many: the number of buttons must stop at the number of levels.
             for (int k = 0; k < 6; ++k)
                 j["btnsPos"].push_back({10 * k, 0, 0});
             return j.dump();
         },
         5, levels, -1, true, "are built"},
        {"fewer buttons than levels",
         [](nlohmann::json j) {
             // Keeps the first ten places while all the levels are open. The player's last clicked
             // level then lies past the last button and has to be brought back into range.
             j["btnsPos"].erase(j["btnsPos"].begin() + 10, j["btnsPos"].end());
             return j.dump();
         },
         levels, 10, -1, true, "are built"},
        {"decorations the scene does not have",
         [](nlohmann::json j) {
             // Three kinds of bad index: one past the prepared objects, a negative one, and one
             // too big for a signed 32-bit integer, whose largest value is 2147483647.
             j["objects"].push_back({{"index", 99}, {"localPosition", {0, 0, 0}}});
             j["objects"].push_back({{"index", -3}});
             j["objects"].push_back({{"index", 4000000000LL}});
             return j.dump();
         },
         5, levels, -1, true, "no prepared object 99"},
        {"one boat place",
         [](nlohmann::json j) {
             // Place 0 stays and place 1 goes. Island 5 needs the forward place, so the boat must
             // not be shown.
             j["boatInfos"].erase(1);
             return j.dump();
         },
         5, levels, -1, false, ""},
        {"dot counts past the dots",
         [](nlohmann::json j) {
             // Two faults in one list: it has fewer entries than there are open levels, and its
             // last entry asks for more dots than exist. The expected result, written as -2, is
             // all the dots and no more.
             j["LigntDotShowIndex"] = {0, 999999};
             return j.dump();
         },
         levels, levels, -2, true, ""},
        {"no level unlocked", [](nlohmann::json j) { return j.dump(); }, 0, levels, 0, true, ""},
    };
    const nlohmann::json base = Layout();
    const int allDots = static_cast<int>(base["LigntDotPos"].size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared in each round, so that a warning from an earlier case cannot satisfy this one.
        log().Clear();
        Progress(5, c.unlocked);
        // With no level unlocked this is -1, which tests the lower end of the range as well.
        status->PlayerClickLevelIndex = c.unlocked - 1;
        Download(c.layout(base));
        EnterDownloaded();
        IslandInit* b = builder();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->hasInfo(), c.buttons >= 0);
        EXPECT_EQ(island()->ButtonCount(), std::max(0, c.buttons));
        EXPECT_EQ(b->buttonCount(), std::max(0, c.buttons));
        // Turns the markers into numbers: -1 reads the shipped count for the open levels, -2 means
        // all dots, and other values stand as they are. The case with 0 levels open gives its
        // count directly, so the index is not negative here.
        const int dots = c.dots == -1 ? base["LigntDotShowIndex"][c.unlocked - 1].get<int>()
                                      : (c.dots == -2 ? allDots : c.dots);
        EXPECT_EQ(b->dotCount(), dots);
        EXPECT_EQ(b->boat && b->boat->gameObject()->activeSelf(), c.boat);
        if (*c.warning) {
            EXPECT_TRUE(log().Contains(c.warning)) << c.warning;
        }
        // The character stands on a button that exists, or nowhere.
        if (c.buttons > 0) {
            EXPECT_GE(status->PlayerClickLevelIndex, 0);
            EXPECT_LT(status->PlayerClickLevelIndex, c.buttons);
        }
        // One past the last button, or 0 when there are none. Either way no such button exists,
        // and the jump must end in a message.
        island()->JumpToLevel(std::max(0, c.buttons));
        EXPECT_TRUE(log().Contains("No level button"));
    }
}

TEST_F(BadLayoutTest, ANewerBackgroundShowsOnTheNextVisit) {
    Quiet();
    Progress(5, 3);
    const std::string layout = Layout().dump();
    // The picture's width serves as its mark, and 0 means that no picture is shown.
    auto shown = [&] {
        const engine::Sprite* s = builder()->Bg ? builder()->Bg->sprite() : nullptr;
        return s && s->texture ? s->texture->width() : 0;
    };
    Download(layout);
    EnterDownloaded();
    const int shipped = shown();
    // The shipped picture must be wider than the 8 pixels of the replacement, or the widths could
    // not tell the two apart.
    EXPECT_GT(shipped, 8);
    // The same island again, now with another picture under the same names.
    engine::Texture2D other(8, 6);
    other.SetPixel(1, 1, engine::Color(1, 0, 0, 1));
    const std::vector<std::uint8_t> png = other.EncodeToPNG();
    Download(layout, true, &png);
    EnterDownloaded();
    EXPECT_EQ(shown(), 8);
    // Going back to the first picture shows that each visit reads the bundle again rather than
    // keeping a picture loaded earlier under the same name.
    Download(layout);
    EnterDownloaded();
    EXPECT_EQ(shown(), shipped);
}

TEST_F(BadLayoutTest, TheNextLayoutNameIsTriedWhenTheFirstDoesNotRead) {
    Quiet();
    Progress(5, 3);
    Download("not json at all");
    auto* area = AreaInfoManager::GetAreaInfo(5);
    // A second layout name: the shipped island under another bundle name.
    const std::string second = "islandinfo5b";
    // The names are tried in this order. The first leads to the text that does not parse, so the
    // builder has to move on to the second.
    area->islandInfoNames = {"islandinfo5", second};
    const std::string src = DataFile("second");
    std::filesystem::create_directories(src);
    nlohmann::json j = Layout();
    engine::Files::WriteAllText(src + "/l.json", j.dump());
    engine::Files::WriteAllText(
        src + "/manifest.json",
        nlohmann::json{{"assets", {{{"name", second}, {"type", "json"}, {"file", "l.json"}}}}}.dump());
    // The second name is entered in the download list as a layout for area 5; its bundle is packed
    // into the download folder just below.
    DownloadManage::Instance->downloadRes.push_back({second, ResType::IslandInfo, {5}});
    ASSERT_TRUE(engine::BundlePacker::PackFolder(
        src, engine::Files::Combine(DownloadManage::Instance->savePath, second), nullptr));
    EnterDownloaded();
    // The name that was finally used is kept by the builder, and the full number of buttons shows
    // that the layout was really read.
    EXPECT_EQ(builder()->infoName, second);
    EXPECT_EQ(builder()->buttonCount(), Levels(5));
    // Its background was not in that bundle: the scene's own picture stays.
    EXPECT_TRUE(log().Contains("unreadable"));
}

}  // namespace

namespace {

// The layouts name the scene's prepared objects by index: the scene must hold them in the
// generator's order.
TEST_F(IslandInitTest, TheScenePreparesTheObjectsTheLayoutsName) {
    std::string text;
    ASSERT_TRUE(engine::Files::ReadAllText(std::string(VI_DATA_DIR) + "/islands/objects.json", text));
    const auto names = nlohmann::json::parse(text)["objects"];
    IslandInit* b = builder();
    // The sizes must match before the names are compared one by one, since both lists are read
    // with the same index.
    ASSERT_EQ(b->objects.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(b->objects[i]) << i;
        EXPECT_EQ(b->objects[i]->name(), names[i].get<std::string>());
    }
    // Besides the order of names, index 0 must carry the boat's component.
    EXPECT_NE(b->objects[0]->GetComponent<Boat>(), nullptr);
}

}  // namespace

namespace {

// This program links only the game code it uses: every class the island's data names must still
// be known here, the way the executable knows them.
TEST_F(IslandInitTest, TheIslandsTemplatesBuildWithoutAnErrorInAProgramLinkingWhatItUses) {
    struct Case {
        const char* bundle;  // empty: built in or already loaded by the boot
        const char* name;
    };
    const std::vector<Case> cases = {
        {"", "island"},
        {"", "MainCharacter"},
        {"", "inmaptutorial"},
        {"", "checklistmanager"},
        {"", "bottomrightbuttons"},
        {"levelselectui", "UIE - LevelSelect"},
        {"daily", "lotterycanvas"},
        {"worldmanager", "worldmanager"},
    };
    // Gathers the island pieces from the template folder, so a new one is covered without being
    // listed here. The last five characters, ".json", are cut off: "Island - X.json" becomes
    // "Island - X".
    std::vector<std::string> pieces;
    for (const std::string& path :
         engine::Files::ListFiles(engine::Files::Combine(engine::Paths::assetsPath(), "templates"))) {
        const std::string f = engine::Files::FileName(path);
        if (f.starts_with("Island - ") && f.ends_with(".json")) pieces.push_back(f.substr(0, f.size() - 5));
    }
    // With an empty list the loop over the pieces would check nothing and still pass.
    ASSERT_FALSE(pieces.empty());
    // The bundles the boot has loaded are noted, so that none of them is loaded a second time or
    // unloaded by this test.
    std::set<std::string> loaded;
    for (const auto& b : engine::AssetBundle::GetAllLoadedAssetBundles())
        loaded.insert(b->name());
    // Builds one template, reports each of its errors as a separate failure and destroys the
    // result. The step lets the destruction take effect before the next template is built.
    auto check = [&](const std::string& name) {
        SCOPED_TRACE(name);
        std::vector<engine::TemplateError> errors;
        engine::GameObject* root = engine::TemplateLibrary::Instantiate(name, nullptr, &errors);
        EXPECT_NE(root, nullptr);
        for (const auto& e : errors)
            ADD_FAILURE() << e.ToString();
        engine::GameObject::Destroy(root);
        Step();
    };
    for (const Case& c : cases) {
        std::shared_ptr<engine::AssetBundle> bundle;
        if (*c.bundle && !loaded.contains(c.bundle)) {
            bundle = engine::AssetBundle::LoadFromFile(engine::Paths::streamingAssetsPath() + "/" + c.bundle);
            ASSERT_TRUE(bundle) << c.bundle;
        }
        check(c.name);
        // Released only after the check, since the template comes out of this bundle. Bundles that
        // the boot had loaded stay untouched, as the pointer is empty for them.
        if (bundle) bundle->Unload(false);
    }
    for (const std::string& piece : pieces)
        check(piece);
    // Catches types that were reported in the log rather than in the returned list of errors.
    EXPECT_FALSE(log().Contains("unknown type"));
}

}  // namespace
