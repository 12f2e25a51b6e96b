/*
 * Registers two small scenes and checks on which frame step a load becomes the active scene and
 * what happens to the objects already there. A load is requested through SceneManager, but the
 * swap takes place inside a later Step, so the tests look both before and after stepping. The last
 * argument of RegisterScene acts as the number of frames a load takes: 1 for "boot" and 3 for
 * "level". Hook order across a change is read from the shared trace.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Trace.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using coretest::CoreTest;
using coretest::Note;
using coretest::Recorder;
using coretest::Trace;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::Pointwise;

namespace {

class Looper : public Component {
  public:
    Routine Forever() {
        for (;;) {
            co_await Wait::Frame();
            Note("old", "tick");
        }
    }
};

// Its Awake looks for an object the same builder makes after it.
class SceneFinder : public Component {
  public:
    // Static because the scene builder creates the component and the test holds no pointer to it.
    // It outlives a single test, so SetUp has to reset it.
    static inline bool found = false;

  protected:
    void Awake() override { found = GameObject::Find("later") != nullptr; }
};

class SceneTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        SceneFinder::found = false;
        SceneManager::RegisterScene(
            "boot", 0, [] { GameObject::Create("boot-root")->AddComponent<Recorder>("boot"); }, 1);
        SceneManager::RegisterScene(
            "level", 2,
            [] {
                // Awake can find "later" only if it is held back until the whole builder has run.
                GameObject::Create("finder")->AddComponent<SceneFinder>();
                GameObject::Create("later")->AddComponent<Recorder>("level");
            },
            3);
    }
};

TEST_F(SceneTest, LoadSceneReplacesTheSceneAtTheActivationStep) {
    SceneManager::LoadScene("boot");
    EXPECT_EQ(GameObject::Find("boot-root"), nullptr);
    Step();
    EXPECT_EQ(SceneManager::activeSceneName(), "boot");
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
    ASSERT_NE(GameObject::Find("boot-root"), nullptr);
    // Awake and OnEnable belong to the activation frame, while Start comes one frame later.
    Step();
    EXPECT_THAT(Trace(), ElementsAre("1:boot.Awake", "1:boot.OnEnable", "2:boot.Start"));
}

TEST_F(SceneTest, HeldLoadReachesNineTenthsAndActivatesOnlyAtTheStep) {
    SceneManager::LoadScene("boot");
    Step();
    auto* old = GameObject::Find("boot-root");
    // Placed on an object of the old scene, so that its routine has to end when that scene is
    // replaced.
    auto* looper = old->AddComponent<Looper>();
    RoutineHandle loop = looper->StartRoutine(looper->Forever());
    Ref<GameObject> oldRef(old);
    Trace().clear();

    auto op = SceneManager::LoadAsync("level");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Step();
        progress.push_back(op->progress());
    }
    // Three frames to load, then it holds.
    EXPECT_THAT(progress, Pointwise(FloatEq(), {0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "boot");

    op->SetAllowSceneActivation(true);
    EXPECT_FALSE(op->isDone());  // never inside the setter
    EXPECT_TRUE(oldRef);
    // One step for "boot" and five for the held load make six frames, so activation falls in frame
    // 7. Clearing here drops the ticks the looper made meanwhile.
    Trace().clear();
    Step();  // frame 7
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(loop.isRunning());
    EXPECT_EQ(SceneManager::activeSceneName(), "level");
    EXPECT_TRUE(SceneFinder::found);
    Step();
    // The old routine ticks one last time, then the old objects are disabled and destroyed, and
    // only after that do the new scene's hooks run.
    EXPECT_THAT(Trace(), ElementsAre("7:old.tick", "7:boot.OnDisable", "7:boot.OnDestroy", "7:level.Awake",
                                     "7:level.OnEnable", "8:level.Start"));
}

TEST_F(SceneTest, SurvivorsKeepGoingAcrossSceneChanges) {
    auto* keeper = GameObject::Create("keeper");
    auto* child = GameObject::Create("kept-child", keeper->transform());
    GameObject::DontDestroyOnLoad(child);  // takes its root along
    Ref<GameObject> doomed(GameObject::Create("doomed"));
    SceneManager::LoadScene("boot");
    Step();
    EXPECT_FALSE(doomed);
    EXPECT_NE(GameObject::Find("keeper/kept-child"), nullptr);
    EXPECT_EQ(keeper->sceneHandle(), SceneManager::dontDestroyOnLoadHandle());
    // Objects created after the change go to a regular scene, not in with the survivors.
    EXPECT_NE(GameObject::Create("new")->sceneHandle(), SceneManager::dontDestroyOnLoadHandle());
}

TEST_F(SceneTest, CompletedEventAndSceneLoadedFireOnActivation) {
    std::vector<std::string> seen;
    SceneManager::sceneLoaded().Add([&](const Scene& s) { seen.push_back("loaded " + s.name); });
    auto op = SceneManager::LoadAsync("boot");
    // Adding the handler after LoadAsync is still in time, because the load cannot complete before
    // the next step.
    op->completed.Add([&] { seen.push_back("completed"); });
    Step();
    EXPECT_THAT(seen, ElementsAre("loaded boot", "completed"));
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnError) {
    EXPECT_EQ(SceneManager::LoadAsync("nowhere"), nullptr);
    // Only build indices 0 and 2 are registered. This overload returns no operation to test, so
    // the refusal shows in the error count and in the active index staying at -1.
    SceneManager::LoadScene(42);
    Step();
    EXPECT_EQ(log().Count(LogLevel::Error), 2u);
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), -1);
}

}  // namespace
