#include <gtest/gtest.h>

#include <filesystem>

#include "engine/util/Files.h"
#include "engine/util/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("vi_files_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        Files::SimulateCrashBeforeRename(false);
        fs::remove_all(_dir);
    }
    std::string Path(const std::string& name) const { return (_dir / name).string(); }

    fs::path _dir;
};

TEST_F(FilesTest, WriteReadRoundTripCreatesFoldersAndKeepsBytes) {
    const std::string path = Path("a/b/save.json");
    const std::string text = std::string("{\"name\":\"\xe5\xb3\xb6\"}\n\0tail", 18);
    ASSERT_TRUE(Files::WriteAllText(path, text));
    std::string back;
    ASSERT_TRUE(Files::ReadAllText(path, back));
    EXPECT_EQ(back, text);

    const std::vector<std::uint8_t> bytes = {0, 255, 10, 13, 0, 7};
    ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(Files::ReadAllBytes(path, got));
    EXPECT_EQ(got, bytes);

    ASSERT_TRUE(Files::WriteAllText(path, ""));
    ASSERT_TRUE(Files::ReadAllText(path, back));
    EXPECT_TRUE(back.empty());
    // No temporary files are left behind by successful writes.
    EXPECT_EQ(Files::ListFiles(Path("a/b")), std::vector<std::string>{path});
}

TEST_F(FilesTest, InterruptedWriteLeavesOldFileWhole) {
    const std::string path = Path("save.json");
    ASSERT_TRUE(Files::WriteAllText(path, "old contents"));

    Files::SimulateCrashBeforeRename(true);
    EXPECT_FALSE(Files::WriteAllText(path, "new contents that never land"));
    EXPECT_FALSE(Files::WriteAllBytes(path, {1, 2, 3}));
    Files::SimulateCrashBeforeRename(false);

    std::string back;
    ASSERT_TRUE(Files::ReadAllText(path, back));
    EXPECT_EQ(back, "old contents");
    // The stray temporary files do not block the next write.
    ASSERT_TRUE(Files::WriteAllText(path, "newer"));
    ASSERT_TRUE(Files::ReadAllText(path, back));
    EXPECT_EQ(back, "newer");
}

TEST_F(FilesTest, FailedWriteIsReportedAndLogged) {
    engine::LogCapture log;
    ASSERT_TRUE(Files::WriteAllText(Path("blocker"), "x"));
    // A file where the folder should be: the write cannot happen.
    EXPECT_FALSE(Files::WriteAllText(Path("blocker/inner.json"), "y"));
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
    std::string out = "unchanged";
    EXPECT_FALSE(Files::ReadAllText(Path("missing.json"), out));
    EXPECT_FALSE(Files::ReadAllText(_dir.string(), out));  // a folder is not a file
    EXPECT_EQ(out, "unchanged");
}

TEST_F(FilesTest, SetAsideNeverReplacesAnotherFile) {
    const std::string path = Path("save.json");
    ASSERT_TRUE(Files::WriteAllText(path, "broken 1"));
    const std::string first = Files::SetAside(path, ".bad");
    EXPECT_EQ(first, path + ".bad");
    EXPECT_FALSE(Files::Exists(path));

    ASSERT_TRUE(Files::WriteAllText(path, "broken 2"));
    const std::string second = Files::SetAside(path, ".bad");
    EXPECT_NE(second, first);
    std::string a, b;
    ASSERT_TRUE(Files::ReadAllText(first, a));
    ASSERT_TRUE(Files::ReadAllText(second, b));
    EXPECT_EQ(a, "broken 1");
    EXPECT_EQ(b, "broken 2");

    ASSERT_TRUE(Files::WriteAllText(path, "broken 3"));
    const std::string stamped = Files::SetAside(path);
    EXPECT_EQ(stamped.rfind(path + ".bad-", 0), 0u) << stamped;
    EXPECT_EQ(Files::SetAside(Path("nothing-here")), "");
}

TEST_F(FilesTest, FolderOperations) {
    ASSERT_TRUE(Files::CreateDirectory(Path("x/y/z")));
    EXPECT_TRUE(Files::DirectoryExists(Path("x/y/z")));
    EXPECT_FALSE(Files::FileExists(Path("x/y/z")));
    ASSERT_TRUE(Files::WriteAllText(Path("x/b.txt"), "b"));
    ASSERT_TRUE(Files::WriteAllText(Path("x/a.txt"), "a"));
    ASSERT_TRUE(Files::AppendText(Path("x/y/z/c.txt"), "1"));
    ASSERT_TRUE(Files::AppendText(Path("x/y/z/c.txt"), "2"));
    std::string c;
    ASSERT_TRUE(Files::ReadAllText(Path("x/y/z/c.txt"), c));
    EXPECT_EQ(c, "12");

    EXPECT_EQ(Files::ListFiles(Path("x")), (std::vector<std::string>{Path("x/a.txt"), Path("x/b.txt")}));
    EXPECT_EQ(Files::ListFiles(Path("x"), true).size(), 3u);
    EXPECT_TRUE(Files::ListFiles(Path("none")).empty());

    ASSERT_TRUE(Files::Move(Path("x/a.txt"), Path("x/b.txt")));  // replaces
    ASSERT_TRUE(Files::ReadAllText(Path("x/b.txt"), c));
    EXPECT_EQ(c, "a");
    EXPECT_TRUE(Files::Delete(Path("x")));
    EXPECT_FALSE(Files::Exists(Path("x")));
    EXPECT_TRUE(Files::Delete(Path("x")));  // nothing there is fine
}

TEST(FilesNames, PlainFileNames) {
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {{"bg1bundle", true}, {"a.b-c_d", true}, {"..", false},   {".", false},
                          {"", false},         {"a/b", false},    {"/etc", false}, {"..\\x", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Files::IsPlainFileName(c.name), c.plain) << c.name;
    EXPECT_FALSE(Files::IsPlainFileName(std::string_view("a\0b", 3)));
}

}  // namespace
