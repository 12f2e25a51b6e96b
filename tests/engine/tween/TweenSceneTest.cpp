/*
 * Checks which value tweens outlive a scene change. A tween of 0.5 s is made in the old scene or
 * in the new scene's builder, the change is requested, and the setter's write count and the
 * recorded callbacks show whether it went on. A load takes effect at the end of a frame, so one
 * frame is stepped after each request before anything is judged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/SceneManager.h"

namespace engine::test {
namespace {

using SceneTweens = TweenTest;

// What a value tween did: its setter's writes and its callbacks.
struct Watch {
    int writes = 0;
    std::vector<std::string> calls;

    // The setter and callbacks keep a pointer to this Watch, so it must outlive the tween; the
    // loop below kills all tweens before its Watch goes out of scope.
    Tween Make() {
        return Tween::To<float>([] { return 0.0f; }, [this](float) { ++writes; }, 1.0f, 0.5f)
            .OnComplete([this] { calls.push_back("complete"); })
            .OnKill([this] { calls.push_back("kill"); });
    }
};

TEST_F(SceneTweens, AnUntargetedValueTweenEndsSilentlyWithTheSceneItWasMadeIn) {
    struct Case {
        const char* name;
        bool inNewScene;  // made by the builder of the scene that replaces the old one
        std::function<void(Watch&, GameObject* survivor)> make;
        bool survives;
    };
    const Case cases[] = {
        {"made in the old scene", false, [](Watch& w, GameObject*) { w.Make(); }, false},
        {"made by the new scene's builder", true, [](Watch& w, GameObject*) { w.Make(); }, true},
        {"targeted at an object that survives", false,
         [](Watch& w, GameObject* survivor) { w.Make().SetTarget(survivor); }, true},
        {"kept across scenes", false, [](Watch& w, GameObject*) { w.Make().SetKeepAcrossScenes(); }, true},
        {"in a sequence kept across scenes", false,
         [](Watch& w, GameObject*) { Sequence::Create().Append(w.Make()).SetKeepAcrossScenes(); }, true},
        {"in a sequence targeted at an object that survives", false,
         [](Watch& w, GameObject* survivor) { Sequence::Create().Append(w.Make()).SetTarget(survivor); },
         true},
        {"in a sequence with no owner", false,
         [](Watch& w, GameObject*) { Sequence::Create().Append(w.Make()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watch w;
        GameObject* survivor = nullptr;
        SceneManager::RegisterScene("old", 1, [] { GameObject::Create("old-root"); });
        // Registered anew on each pass because the builder refers to that pass's case and Watch.
        SceneManager::RegisterScene("new", 2, [&] {
            if (c.inNewScene) c.make(w, survivor);
        });
        SceneManager::LoadScene("old");
        Frames(1);
        survivor = GameObject::Create("survivor");
        GameObject::DontDestroyOnLoad(survivor);
        if (!c.inNewScene) c.make(w, survivor);
        Frames(4);  // under way
        SceneManager::LoadScene("new");
        Frames(1);  // the change happens at the end of this frame
        // The tween may still step in the frame of the change, so the count is taken after it. The
        // 64 frames that follow are twice the tween's 32 steps, enough for a survivor to complete.
        const int writesAtChange = w.writes;
        Frames(64);
        if (c.survives) {
            EXPECT_GT(w.writes, writesAtChange);
            ASSERT_FALSE(w.calls.empty());
            EXPECT_EQ(w.calls.front(), "complete");  // a nested tween ends with its sequence, unkilled
        } else {
            EXPECT_EQ(w.writes, writesAtChange);
            EXPECT_TRUE(w.calls.empty());
        }
        // It was kept out of scene changes, so it has to be destroyed by hand before the next
        // pass.
        GameObject::Destroy(survivor);
        Tween::KillAll();
        Frames(1);
    }
}

TEST_F(SceneTweens, AnIdQueryInTheNewScenesBuilderNoLongerReachesTheOldScenesTweens) {
    Watch w;
    SceneManager::RegisterScene("old", 1, [] {});
    // If the old tween were still in the pool when this builder runs, CompleteAll would call its
    // OnComplete and calls would not be empty.
    SceneManager::RegisterScene("new", 2, [] { Tween::CompleteAll(); });
    SceneManager::LoadScene("old");
    Frames(1);
    w.Make().SetId("counter");
    Frames(2);
    SceneManager::LoadScene("new");
    Frames(1);
    EXPECT_TRUE(w.calls.empty());
    EXPECT_FALSE(Tween::IsTweening("counter"));
}

}  // namespace
}  // namespace engine::test
