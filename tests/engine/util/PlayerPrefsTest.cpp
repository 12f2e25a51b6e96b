/*
 * Exercises PlayerPrefs against a real file in a temporary folder. Values live in memory until
 * Save writes them, and Reset drops the memory so that the next read loads the file again; the
 * tests use Reset to stand in for a restart of the program. They also cover reads of the wrong
 * type and a file that cannot be parsed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "engine/util/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run in parallel processes out of each
        // other's folders.
        _dir = fs::temp_directory_path() / ("vi_prefs_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        engine::Paths::SetPersistentDataPath(_dir.string());
        // Reset comes after the path change so that values held from an earlier test are dropped
        // and the next read uses the new folder.
        PlayerPrefs::Reset();
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        engine::Paths::SetPersistentDataPath("");
        fs::remove_all(_dir);
    }
    fs::path _dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload) {
    EXPECT_FALSE(PlayerPrefs::HasKey("music"));
    EXPECT_EQ(PlayerPrefs::GetInt("music", 4), 4);
    PlayerPrefs::SetInt("music", 1);
    PlayerPrefs::SetFloat("volume", 0.7f);
    PlayerPrefs::SetString("lang", "\xe6\x97\xa5\xe6\x9c\xac");
    // Set and deleted before the save, so the key must not reach the file.
    PlayerPrefs::SetInt("gone", 3);
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::FilePath(), (_dir / "prefs.json").string());

    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.7f);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "\xe6\x97\xa5\xe6\x9c\xac");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostOnReset) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // This 2 stays in memory and is discarded by the Reset, so the saved 1 comes back.
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PlayerPrefsTest, WrongTypeGivesDefault) {
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 1.0f);
    // A string of digits is not converted: GetInt on it gives the default.
    PlayerPrefs::SetString("s", "7");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);  // 1.0 stays a float after reload
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.0f);
}

TEST_F(PlayerPrefsTest, DamagedFileIsSetAsideAndDefaultsStand) {
    // The JSON is cut off after the comma, so parsing fails on the first read.
    ASSERT_TRUE(engine::Files::WriteAllText(PlayerPrefs::FilePath(), "{\"music\": 1,"));
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("music", 9), 9);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // The first read moves the damaged file to a name starting with prefs.json.bad-, which keeps
    // its content and frees the original name for the next Save.
    EXPECT_FALSE(engine::Files::Exists(PlayerPrefs::FilePath()));
    std::size_t aside = 0;
    for (const auto& f : engine::Files::ListFiles(_dir.string()))
        if (f.find("prefs.json.bad-") != std::string::npos) ++aside;
    EXPECT_EQ(aside, 1u);

    PlayerPrefs::SetInt("music", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 2);
}

}  // namespace
