/*
 * Checks where the engine looks for its folders: defaults come from the environment or the build's
 * data directory, and setters override them. Both the environment and the Paths overrides belong
 * to the whole process, so a guard object restores the former and the fixture's teardown clears
 * the latter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/util/Paths.h"

namespace {

using engine::Paths;

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
  public:
    // The old value is copied into a string at once, since the pointer from getenv may become
    // invalid after setenv. A null value means the variable is unset for the test. The name is
    // kept as a bare pointer and must outlive this object, as string literals do.
    EnvVar(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty _old means the variable did not exist before, so it is removed rather than set to
    // an empty string.
    ~EnvVar() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

  private:
    const char* _name;
    std::optional<std::string> _old;
};

class PathsTest : public ::testing::Test {
  protected:
    void TearDown() override { Paths::Reset(); }
};

TEST_F(PathsTest, PersistentFolderFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/vantrel-island"},
        {nullptr, "/home/p", "/home/p/.local/share/vantrel-island"},
        {"", "/home/p", "/home/p/.local/share/vantrel-island"},
        {"relative/dir", "/home/p", "/home/p/.local/share/vantrel-island"},  // relative values are ignored
    };
    // No Reset is needed between cases: the default path has to follow the environment at the time
    // of the call, not a result kept from the previous case.
    for (const Case& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(Paths::persistentDataPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(Paths::dataPath(), c.expected);  // reports go there unless set
    }
}

TEST_F(PathsTest, SettersOverrideAndEmptyRestoresDefault) {
    const std::string streaming = Paths::streamingAssetsPath();
    EXPECT_EQ(streaming, std::string(VI_DATA_DIR) + "/StreamingAssets");
    EXPECT_EQ(Paths::assetsPath(), std::string(VI_DATA_DIR) + "/assets");

    Paths::SetPersistentDataPath("/tmp/p");
    Paths::SetStreamingAssetsPath("/tmp/s");
    Paths::SetAssetsPath("/tmp/a");
    EXPECT_EQ(Paths::persistentDataPath(), "/tmp/p");
    // Until SetDataPath is called, dataPath follows the overridden persistent path as well as the
    // default one.
    EXPECT_EQ(Paths::dataPath(), "/tmp/p");
    EXPECT_EQ(Paths::streamingAssetsPath(), "/tmp/s");
    EXPECT_EQ(Paths::assetsPath(), "/tmp/a");
    Paths::SetDataPath("/tmp/d");
    EXPECT_EQ(Paths::dataPath(), "/tmp/d");

    Paths::SetStreamingAssetsPath("");
    EXPECT_EQ(Paths::streamingAssetsPath(), streaming);
    Paths::Reset();
    EXPECT_NE(Paths::persistentDataPath(), "/tmp/p");
}

}  // namespace
