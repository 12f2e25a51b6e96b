/*
 * Launches a Version object with numbered migration steps and checks which of them run and what
 * counter stays behind. The counter is the index of the last step reached and outlives the object,
 * so successive launches within a test build on one another.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../Level/EngineFixture.h"
#include "engine/util/Log.h"
#include "mScript/Version.h"

namespace {

using VersionTest = EngineFixture;

// Runs a Version with `steps` steps (empty where `empty` says), recording which ran.
std::vector<int> Launch(int steps, std::vector<bool> empty = {}) {
    std::vector<int> ran;
    auto* go = engine::GameObject::Create("Version");
    auto* v = go->AddComponent<Version>();
    v->versionDatas.resize(steps);
    // Steps beyond the end of the list count as not empty, so the default argument fills them all.
    for (int i = 0; i < steps; ++i)
        if (i >= static_cast<int>(empty.size()) || !empty[i])
            v->versionDatas[i].Add([&ran, i] { ran.push_back(i); });
    ran.clear();  // a migration run at creation saw no steps yet
    v->RunMigrations();
    engine::GameObject::Destroy(go);
    return ran;
}

TEST_F(VersionTest, EachStepRunsOnceInOrder) {
    EXPECT_EQ(Version::now(), INT_MIN);
    // Three steps leave the counter at 2, the last index. A launch with the same three runs
    // nothing, and one with four runs index 3 alone.
    EXPECT_EQ(Launch(3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Version::now(), 2);
    EXPECT_EQ(Launch(3), std::vector<int>{});
    EXPECT_EQ(Launch(4), std::vector<int>{3});
    EXPECT_EQ(Version::now(), 3);
    // The counter is stored, not kept in memory.
    engine::PlayerPrefs::Reset();
    EXPECT_EQ(Version::now(), 3);
}

TEST_F(VersionTest, AnEmptyStepStillAdvancesTheCounter) {
    // Step 1 has no listener, yet the counter still passes it and ends at 2.
    EXPECT_EQ(Launch(3, {false, true, false}), (std::vector<int>{0, 2}));
    EXPECT_EQ(Version::now(), 2);
}

TEST_F(VersionTest, TheCounterIsWrittenBeforeTheStepRuns) {
    auto* v = engine::GameObject::Create("Version")->AddComponent<Version>();
    int seen = 0;
    v->versionDatas.resize(1);
    v->versionDatas[0].Add([&seen] { seen = Version::now(); });
    v->RunMigrations();
    EXPECT_EQ(seen, 0);
    engine::LogCapture log;
    v->Test1();
    v->Test2();
    EXPECT_TRUE(log.Contains("test1"));
    EXPECT_TRUE(log.Contains("test2"));
}

}  // namespace
