/*
 * Checks file helpers that write by way of a temporary file and a rename, so that a reader finds
 * either the old contents or the new. The tests run in a folder of their own and look at what is
 * left there after good, interrupted, refused and failed writes. They also cover clearing leftover
 * temporary files, claiming a folder for one process with a lock file, setting broken files aside,
 * and plain folder work.
 */
#include <gtest/gtest.h>

#include <sys/file.h>
#include <unistd.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>

#include "engine/util/Files.h"
#include "engine/util/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep runs at the same time apart. A killed run may have
        // left the same folder behind, so it is emptied first.
        _dir = fs::temp_directory_path() / ("vi_files_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        // The switch is static and would outlive the test: an ASSERT that returns early skips the
        // test's own reset, and later writes would then fail.
        Files::SimulateCrashBeforeRename(false);
        fs::remove_all(_dir);
    }
    std::string Path(const std::string& name) const { return (_dir / name).string(); }

    fs::path _dir;
};

TEST_F(FilesTest, WriteReadRoundTripCreatesFoldersAndKeepsBytes) {
    const std::string path = Path("a/b/save.json");
    // The explicit length keeps the zero byte at index 15, where a C string would end, and two
    // characters after it.
    const std::string text = std::string("{\"name\":\"\xe5\xb3\xb6\"}\n\0tail", 18);
    ASSERT_TRUE(Files::WriteAllText(path, text));
    std::string back;
    ASSERT_TRUE(Files::ReadAllText(path, back));
    EXPECT_EQ(back, text);

    // Bytes 10 and 13 are line ends that a text mode could translate, and the zeros would cut a
    // string short.
    const std::vector<std::uint8_t> bytes = {0, 255, 10, 13, 0, 7};
    ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(Files::ReadAllBytes(path, got));
    EXPECT_EQ(got, bytes);

    ASSERT_TRUE(Files::WriteAllText(path, ""));
    // back still holds the earlier text, so this also shows that reading an empty file clears the
    // output.
    ASSERT_TRUE(Files::ReadAllText(path, back));
    EXPECT_TRUE(back.empty());
    // No temporary files are left behind by successful writes.
    EXPECT_EQ(Files::ListFiles(Path("a/b")), std::vector<std::string>{path});
}

TEST_F(FilesTest, InterruptedWriteLeavesOldFileWhole) {
    const std::string path = Path("save.json");
    ASSERT_TRUE(Files::WriteAllText(path, "old contents"));

    // From here a write stops after its temporary file is written and before the rename, as if the
    // process had died there.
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

TEST_F(FilesTest, LeftoverTempsOfAnEarlierProcessWithTheSamePidNeverBlockAWrite) {
    const std::string path = Path("Save.data");
    // What a killed process that had this pid left behind, under every name it could have used.
    // (Written directly: the writes under test must not run before it.)
    for (int n = 0; n < 64; ++n)
        std::ofstream(Path("Save.data.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)))
            << "half";
    engine::LogCapture log;
    // Six writes in all, so each has to get past the taken names, not just the first.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Files::WriteAllText(path, "save " + std::to_string(i)));
        ASSERT_TRUE(Files::WriteAllBytes(path, {1, 2}));
    }
    // Getting past a taken name is normal work and must not be logged as a problem.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    std::string back;
    ASSERT_TRUE(Files::ReadAllText(path, back));
    EXPECT_EQ(back, "\x01\x02");
}

TEST_F(FilesTest, StaleTempsAreRemovedOnlyBesideTheirOwnFile) {
    Files::SimulateCrashBeforeRename(true);
    // Each interrupted write leaves a temporary file of its own, so this makes three for
    // Save.data.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Files::WriteAllText(Path("Save.data"), "killed inside the write"));
    EXPECT_FALSE(Files::WriteAllText(Path("prefs.json"), "killed too"));
    Files::SimulateCrashBeforeRename(false);
    // None of these is a temporary file of Save.data, although "Save.datax.tmp-1" begins with the
    // same letters and "Save.data.bad-20240101" with the whole name.
    for (const char* keep : {"Save.data", "Save.data.bad-20240101", "Save.datax.tmp-1", "notes.tmp-1"})
        ASSERT_TRUE(Files::WriteAllText(Path(keep), "keep"));
    ASSERT_TRUE(Files::WriteAllText(Path("Save.data.tmp-4242-0"), "an old-style leftover"));
    // Four interrupted writes, four files to keep and one leftover with another number in its
    // name.
    ASSERT_EQ(Files::ListFiles(_dir.string()).size(), 9u);

    // The three interrupted writes and the 4242 leftover go; the number in the name need not be
    // that of this process.
    EXPECT_EQ(Files::RemoveStaleTemps(Path("Save.data")), 4);
    EXPECT_EQ(Files::RemoveStaleTemps(Path("Save.data")), 0);
    EXPECT_EQ(Files::RemoveStaleTemps(Path("missing/Save.data")), 0);
    const std::vector<std::string> left = Files::ListFiles(_dir.string());
    ASSERT_EQ(left.size(), 5u);
    // The list is in byte order, so capitals come before small letters and the prefs.json leftover
    // is last. Its full name is not fixed, hence the check of its beginning alone.
    EXPECT_EQ(std::vector<std::string>(left.begin(), left.begin() + 4),
              (std::vector<std::string>{Path("Save.data"), Path("Save.data.bad-20240101"),
                                        Path("Save.datax.tmp-1"), Path("notes.tmp-1")}));
    EXPECT_EQ(Files::FileName(left[4]).rfind("prefs.json.tmp-", 0), 0u);
}

TEST_F(FilesTest, AFolderIsClaimedByOneProcessAtATime) {
    const std::string mine = Path("mine");
    EXPECT_TRUE(Files::ClaimFolder(mine));
    EXPECT_TRUE(Files::ClaimFolder(mine));  // already ours

    // Another process holding the lock of a folder: its own open file and lock.
    const std::string theirs = Path("theirs");
    ASSERT_TRUE(Files::CreateDirectory(theirs));
    // flock() locks belong to the open file, not to the process, so a second open of the lock file
    // conflicts here just as another process would. That spares the test a child process.
    const int fd = ::open((theirs + "/instance.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(Files::ClaimFolder(theirs));
    ::close(fd);
    // Closing the descriptor gave up the lock, so the same claim now succeeds.
    EXPECT_TRUE(Files::ClaimFolder(theirs));
    // Moving on let the first folder go.
    const int probe = ::open((mine + "/instance.lock").c_str(), O_RDWR | O_CLOEXEC);
    // Opened without O_CREAT, so the lock file must still be there after the claim has moved on.
    ASSERT_GE(probe, 0);
    // A process holds one folder at a time: the lock on the first can be taken because the second
    // was claimed.
    EXPECT_EQ(::flock(probe, LOCK_EX | LOCK_NB), 0);
    ::close(probe);
}

TEST_F(FilesTest, ARefusedWriteLeavesTheOldFileAndNoTemp) {
    const std::string path = Path("bundle");
    ASSERT_TRUE(Files::WriteAllText(path, "old"));
    std::string seen;
    // The callback gets the path of the temporary file once the data is in it and before it
    // replaces the target. Returning false calls the write off.
    EXPECT_FALSE(Files::WriteAllBytes(path, {'n', 'e', 'w'}, [&](const std::string& temp) {
        EXPECT_TRUE(Files::ReadAllText(temp, seen));
        return false;
    }));
    EXPECT_EQ(seen, "new");
    std::string back;
    ASSERT_TRUE(Files::ReadAllText(path, back));
    EXPECT_EQ(back, "old");
    // Unlike a crash, a refusal cleans up after itself, so just the old file is left.
    EXPECT_EQ(Files::ListFiles(_dir.string()), std::vector<std::string>{path});
    EXPECT_TRUE(Files::WriteAllBytes(path, {'o', 'k'}, [](const std::string&) { return true; }));
    ASSERT_TRUE(Files::ReadAllText(path, back));
    EXPECT_EQ(back, "ok");
}

TEST_F(FilesTest, FailedWriteIsReportedAndLogged) {
    // Captures the log from here on, so it has to exist before the write that is meant to fail.
    engine::LogCapture log;
    ASSERT_TRUE(Files::WriteAllText(Path("blocker"), "x"));
    // A file where the folder should be: the write cannot happen.
    EXPECT_FALSE(Files::WriteAllText(Path("blocker/inner.json"), "y"));
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
    // A failed read must leave the output alone, so a caller can keep a default in it.
    std::string out = "unchanged";
    EXPECT_FALSE(Files::ReadAllText(Path("missing.json"), out));
    EXPECT_FALSE(Files::ReadAllText(_dir.string(), out));  // a folder is not a file
    EXPECT_EQ(out, "unchanged");
}

TEST_F(FilesTest, SetAsideNeverReplacesAnotherFile) {
    const std::string path = Path("save.json");
    ASSERT_TRUE(Files::WriteAllText(path, "broken 1"));
    const std::string first = Files::SetAside(path, ".bad");
    // The first file gets the plain suffix; the next finds that name taken and must choose
    // another, or the first broken save would be lost.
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
    // Without a suffix the name gets ".bad-" and a varying rest, so just the beginning is
    // compared.
    const std::string stamped = Files::SetAside(path);
    EXPECT_EQ(stamped.rfind(path + ".bad-", 0), 0u) << stamped;
    // An empty result means that nothing was moved.
    EXPECT_EQ(Files::SetAside(Path("nothing-here")), "");
}

TEST_F(FilesTest, FolderOperations) {
    ASSERT_TRUE(Files::CreateDirectory(Path("x/y/z")));
    EXPECT_TRUE(Files::DirectoryExists(Path("x/y/z")));
    EXPECT_FALSE(Files::FileExists(Path("x/y/z")));
    ASSERT_TRUE(Files::WriteAllText(Path("x/b.txt"), "b"));
    ASSERT_TRUE(Files::WriteAllText(Path("x/a.txt"), "a"));
    // The first append creates the file and the second adds to it.
    ASSERT_TRUE(Files::AppendText(Path("x/y/z/c.txt"), "1"));
    ASSERT_TRUE(Files::AppendText(Path("x/y/z/c.txt"), "2"));
    std::string c;
    ASSERT_TRUE(Files::ReadAllText(Path("x/y/z/c.txt"), c));
    EXPECT_EQ(c, "12");

    // The names come back sorted, not in the order of writing, and the subfolder y is not listed.
    EXPECT_EQ(Files::ListFiles(Path("x")), (std::vector<std::string>{Path("x/a.txt"), Path("x/b.txt")}));
    // With the second argument true, the file three folders down is counted as well.
    EXPECT_EQ(Files::ListFiles(Path("x"), true).size(), 3u);
    EXPECT_TRUE(Files::ListFiles(Path("none")).empty());

    ASSERT_TRUE(Files::Move(Path("x/a.txt"), Path("x/b.txt")));  // replaces
    ASSERT_TRUE(Files::ReadAllText(Path("x/b.txt"), c));
    EXPECT_EQ(c, "a");
    // Deletes the folder with everything in it.
    EXPECT_TRUE(Files::Delete(Path("x")));
    EXPECT_FALSE(Files::Exists(Path("x")));
    EXPECT_TRUE(Files::Delete(Path("x")));  // nothing there is fine
}

TEST(FilesNames, PlainFileNames) {
    struct Case {
        const char* name;
        bool plain;
    };
    // A plain name is a single path part: no separator, not empty and not one of the dot entries.
    // The backslash is refused too, although it is an ordinary character in Linux file names.
    const Case cases[] = {{"bg1bundle", true}, {"a.b-c_d", true}, {"..", false},   {".", false},
                          {"", false},         {"a/b", false},    {"/etc", false}, {"..\\x", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Files::IsPlainFileName(c.name), c.plain) << c.name;
    // The view's length takes in the zero byte; a C call would stop at it and open "a" instead.
    EXPECT_FALSE(Files::IsPlainFileName(std::string_view("a\0b", 3)));
}

}  // namespace
