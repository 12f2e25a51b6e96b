/*
 * Packs small bundles of templates, lets a BootLoader work through one of them, and checks the
 * pace, order and clean-up of what it creates. The template factories registered in SetUp write
 * the frame of each creation into createdAt, which is what the timing checks read. The loader is
 * configured while its object is inactive and starts when the object is activated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundlePacker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Files.h"
#include "engine/util/Paths.h"
#include "mScript/DUtility/ResourcesLoading/BootLoader.h"
#include "tests/support/Harness.h"

namespace {

class BootLoaderTest : public engine::test::EngineTest {
  protected:
    BootLoaderTest() : EngineTest({.fixedStep = 1.0 / 64.0}) {}

    // Packs a bundle of `count` templates named "t0".."t<count-1>" into a temporary streaming folder.
    void Pack(const std::string& name, int count) {
        const auto src = std::filesystem::path(dataDir()) / ("src_" + name);
        std::string manifest = "{\"assets\":[";
        // With a count of 2 the list holds t0 and t1, with a comma before the second entry only.
        for (int i = 0; i < count; ++i)
            manifest +=
                std::string(i ? "," : "") + "{\"name\":\"t" + std::to_string(i) + "\",\"type\":\"template\"}";
        engine::Files::WriteAllText((src / "manifest.json").string(), manifest + "]}");
        ASSERT_TRUE(engine::BundlePacker::PackFolder(src.string(), streaming + "/" + name, nullptr));
    }

    void SetUp() override {
        EngineTest::SetUp();
        streaming = dataDir() + "/streaming";
        engine::Paths::SetStreamingAssetsPath(streaming);
        Pack("commonbundle", 1);
        Pack("boot12", 12);
        for (int i = 0; i < 12; ++i) {
            const std::string n = "t" + std::to_string(i);
            // The name is captured by value because the factory runs long after this loop
            // iteration has ended.
            engine::Templates::Register(n, [n, this](engine::Transform* parent) {
                createdAt.push_back(engine::Time::frameCount());
                return engine::GameObject::Create(n, parent);
            });
        }
    }

    std::string streaming;
    std::vector<std::int64_t> createdAt;
};

TEST_F(BootLoaderTest, CreatesOneObjectPerTenthOfASecondAndKeepsTheCommonBundle) {
    auto* go = engine::GameObject::Create("BootLoader");
    // Keeps the component from starting until BundleName is set; the bundle is expected to be open
    // as soon as SetActive(true) returns.
    go->SetActive(false);
    auto* boot = go->AddComponent<BootLoader>();
    boot->BundleName = "boot12";
    go->SetActive(true);
    EXPECT_TRUE(boot->_bundle);
    EXPECT_EQ(engine::TweenManager::Instance().tweenCapacity(), 1000);
    EXPECT_EQ(engine::TweenManager::Instance().sequenceCapacity(), 250);

    // The first frame that the loop below will run, from which the elapsed time is counted.
    const std::int64_t first = engine::Time::frameCount() + 1;
    // At most 200 frames, or 3.125 s, which is about twice the longest time accepted below.
    for (int i = 0; i < 200 && !boot->Finished(); ++i)
        Step();
    ASSERT_TRUE(boot->Finished());
    ASSERT_EQ(createdAt.size(), 12u);
    // 0.1 s before loading plus 0.1 s per object: 1.3 s, each wait rounded up to whole 1/64 s frames.
    const double seconds = static_cast<double>(createdAt.back() - first) / 64.0;
    // A wait of 0.1 s is 6.4 frames and so takes 7. Thirteen such waits make 91 frames, about 1.42
    // s, between the limits of 1.3 s and about 1.5 s.
    EXPECT_GE(seconds, 1.3);
    EXPECT_LE(seconds, 1.3 + 13.0 / 64.0);
    // Strictly rising frame numbers mean that no two objects were made in the same frame.
    for (std::size_t i = 1; i < createdAt.size(); ++i)
        EXPECT_GT(createdAt[i], createdAt[i - 1]);
    ASSERT_EQ(boot->Created().size(), 12u);
    EXPECT_EQ(boot->Created()[0]->name(), "t0");

    // The loader closes its own bundle when it is done, while the common bundle stays open for
    // later users.
    bool commonOpen = false, bootOpen = false;
    for (const auto& b : engine::AssetBundle::GetAllLoadedAssetBundles()) {
        if (b->name() == "commonbundle") commonOpen = true;
        if (b->name() == "boot12") bootOpen = true;
    }
    EXPECT_TRUE(commonOpen);
    EXPECT_FALSE(bootOpen);
}

// 100 frames are about 1.56 s, longer than a successful run may take, so a late creation would be
// seen.
TEST_F(BootLoaderTest, WithoutItsBundleItCreatesNothing) {
    auto* go = engine::GameObject::Create("BootLoader");
    go->SetActive(false);
    auto* boot = go->AddComponent<BootLoader>();
    boot->BundleName = "nosuchbundle";
    go->SetActive(true);
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_TRUE(createdAt.empty());
    EXPECT_FALSE(boot->Finished());
}

}  // namespace
