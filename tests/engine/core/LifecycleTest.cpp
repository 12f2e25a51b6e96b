/*
 * Checks when components receive their hooks and how objects are built, found and destroyed. Most
 * tests build a few objects, step the engine and compare the trace that the Recorder components
 * leave, where each entry starts with the frame number; work done before the first step is stamped
 * 0. Trace entries survive a new Engine::Init, so tests that restart the engine for several cases
 * clear the trace as well. Ref handles show whether an object is still alive, and the tests on
 * subclassed engine components count hook calls instead of tracing them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Trace.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using coretest::CoreTest;
using coretest::Recorder;
using coretest::Trace;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LifecycleTest : public CoreTest {};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartAtTheNextStartPass) {
    // Runs two frames first, to show that Awake and OnEnable are stamped with the current frame
    // and do not wait for the next one.
    StepFrames(2);
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_THAT(Trace(), ElementsAre("2:a.Awake", "2:a.OnEnable"));
    Step();
    EXPECT_THAT(Trace(), ElementsAre("2:a.Awake", "2:a.OnEnable", "3:a.Start"));
}

// Created during Update: Start must wait for the next frame, even though a Start pass ran this frame.
class Spawner : public Component {
  protected:
    void Update() override {
        // Without the flag, frame 2 would spawn a second child and add its Awake and OnEnable to
        // the trace.
        if (!_done) {
            _done = true;
            GameObject::Create("child")->AddComponent<Recorder>();
        }
    }
    bool _done = false;
};

TEST_F(LifecycleTest, StartNeverInTheFrameOfCreation) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    StepFrames(2);  // Spawner starts in 1 and spawns in its Update
    EXPECT_THAT(Trace(), ElementsAre("1:child.Awake", "1:child.OnEnable", "2:child.Start"));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakenedButNotEnabledNorStarted) {
    auto* go = GameObject::Create("a");
    // Holds back Awake and OnEnable until the build ends. Outside a build, AddComponent would
    // enable the component before SetEnabled(false) could be called.
    GameObject::BeginHierarchyBuild();
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    GameObject::EndHierarchyBuild();
    StepFrames(2);
    EXPECT_THAT(Trace(), ElementsAre("0:a.Awake"));
    // Switched on between frames 2 and 3: OnEnable runs at once and is stamped 2, and the Start
    // still owed follows in frame 3.
    r->SetEnabled(true);
    Step();
    EXPECT_THAT(Trace(), ElementsAre("0:a.Awake", "2:a.OnEnable", "3:a.Start"));
}

TEST_F(LifecycleTest, InactiveObjectGetsNothingUntilActivatedAndParentGatesChildren) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    // The child's own flag stays true; only its state in the hierarchy follows the parent.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Step();
    EXPECT_THAT(Trace(), IsEmpty());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    Step();
    // Off and on again after Start repeats only OnDisable and OnEnable. Awake and Start run once
    // in a component's life.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(Trace(),
                ElementsAre("1:c.Awake", "1:c.OnEnable", "2:c.Start", "2:c.OnDisable", "2:c.OnEnable"));
}

TEST_F(LifecycleTest, UpdateAndLateUpdateInCreationOrderOnlyWhileActiveAndEnabled) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>();
    auto* b = GameObject::Create("b")->AddComponent<Recorder>();
    // The Recorder leaves Update and LateUpdate out of the trace unless this is set.
    a->recordUpdates = b->recordUpdates = true;
    Step();
    Trace().clear();
    b->gameObject()->SetActive(false);
    Step();
    // a is disabled and b reactivated between two frames, so frame 2 updates only a and frame 3
    // only b.
    a->SetEnabled(false);
    b->gameObject()->SetActive(true);
    Step();
    EXPECT_THAT(Trace(), ElementsAre("1:b.OnDisable", "2:a.Update", "2:a.LateUpdate", "2:a.OnDisable",
                                     "2:b.OnEnable", "3:b.Update", "3:b.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheDestroyStep) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->recordUpdates = true;
    // Refs turn false once their object is gone, so they can be tested after the destroy, when the
    // raw pointers must no longer be used.
    Ref<GameObject> ref(go);
    Ref<Recorder> comp(r);
    Step();
    Trace().clear();
    GameObject::Destroy(go);
    GameObject::Destroy(go);  // a second call is harmless
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->isDestroying());
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    // Still updated in the frame it was destroyed in, then disabled and destroyed.
    EXPECT_THAT(Trace(), ElementsAre("2:a.Update", "2:a.LateUpdate", "2:a.OnDisable", "2:a.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyTakesChildrenAlongAndComponentAlone) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root->transform());
    child->AddComponent<Recorder>();
    auto* extra = root->AddComponent<Recorder>("extra");
    Ref<GameObject> childRef(child);
    // Only the component goes; its object and the child live on. It still gets its Start in frame
    // 1, because the destroy step comes at the end of the frame.
    GameObject::Destroy(extra);
    Step();
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(childRef);
    // Only root is named here, yet the child's OnDisable and OnDestroy follow in frame 2.
    GameObject::Destroy(root);
    Step();
    EXPECT_FALSE(childRef);
    EXPECT_THAT(Trace(), ElementsAre("0:child.Awake", "0:child.OnEnable", "0:extra.Awake", "0:extra.OnEnable",
                                     "1:child.Start", "1:extra.Start", "1:extra.OnDisable",
                                     "1:extra.OnDestroy", "2:child.OnDisable", "2:child.OnDestroy"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> ref(GameObject::Create("a"));
    // After the first step 0.25 s have passed and the object stays. After the second the full 0.5
    // s are reached, and it goes in that same frame.
    GameObject::Destroy(ref.get(), 0.5f);  // two 0.25 s frames
    Step();
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TransformCannotBeDestroyedAlone) {
    auto* go = GameObject::Create("a");
    // The request is refused with a logged error, and the object keeps its transform.
    GameObject::Destroy(go->transform());
    Step();
    EXPECT_TRUE(Ref<GameObject>(go));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Transform"));
}

// Awake looks for a sibling built in the same template: it must already exist.
class Finder : public Component {
  public:
    bool found = false;

  protected:
    void Awake() override { found = GameObject::Find("partner") != nullptr; }
};

TEST_F(LifecycleTest, TemplateBuildsTheHierarchyBeforeAnyAwake) {
    Templates::Register("pair", [](Transform* parent) {
        auto* root = GameObject::Create("pair", parent);
        auto* a = GameObject::Create("seeker", root->transform());
        a->AddComponent<Finder>();
        a->AddComponent<Recorder>("seeker");
        GameObject::Create("partner", root->transform())->AddComponent<Recorder>("partner");
        root->AddComponent<Recorder>("root");
        // Runs inside the builder, when several components have been added already but none has
        // been woken.
        EXPECT_THAT(Trace(), IsEmpty());  // nothing awake while building
        return root;
    });
    GameObject* made = Templates::Instantiate("pair");
    ASSERT_NE(made, nullptr);
    // Finder sits on the first child and its partner on the second, so it can only succeed if the
    // whole tree exists before the first Awake.
    EXPECT_TRUE(made->GetComponentInChildren<Finder>()->found);
    // Hierarchy order: the root first, then its children in order.
    EXPECT_THAT(Trace(), ElementsAre("0:root.Awake", "0:root.OnEnable", "0:seeker.Awake", "0:seeker.OnEnable",
                                     "0:partner.Awake", "0:partner.OnEnable"));
    // An unknown name gives null and a logged error that contains the name.
    EXPECT_EQ(Templates::Instantiate("missing"), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "missing"));
}

TEST_F(LifecycleTest, FindObjectsOfTypeSeesActiveObjectsOnly) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>();
    auto* b = GameObject::Create("b")->AddComponent<Recorder>();
    auto* c = GameObject::Create("c")->AddComponent<Recorder>();
    b->gameObject()->SetActive(false);
    // With several active matches the first created one is returned; once a is inactive, the same
    // call gives c.
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), a);
    EXPECT_THAT(GameObject::FindObjectsOfType<Recorder>(), ElementsAre(a, c));
    a->gameObject()->SetActive(false);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), c);
    EXPECT_EQ(GameObject::FindObjectOfType<Finder>(), nullptr);
}

TEST_F(LifecycleTest, ComponentQueriesAcrossTheHierarchy) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* onRoot = root->AddComponent<Recorder>("r");
    auto* onLeaf = leaf->AddComponent<Recorder>("l");
    // Takes leaf out of the active hierarchy too, although leaf's own flag is untouched.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onRoot);
    EXPECT_THAT(root->GetComponentsInChildren<Recorder>(), ElementsAre(onRoot));
    EXPECT_THAT(root->GetComponentsInChildren<Recorder>(true), ElementsAre(onRoot, onLeaf));
    // The search starts at the object itself, which is why the call that includes inactive objects
    // returns onLeaf. Here leaf and mid are passed over and root answers.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), onRoot);  // skips the inactive ones
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(true), onLeaf);
    EXPECT_EQ(GameObject::Find("root/mid/leaf"), nullptr);  // inactive
    mid->SetActive(true);
    EXPECT_EQ(GameObject::Find("root/mid/leaf"), leaf);
    EXPECT_EQ(GameObject::Find("leaf"), leaf);
    // A search through a transform takes a path relative to it, so root itself is not part of the
    // path.
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
}

TEST_F(LifecycleTest, ApplicationEventsReachAwakeComponentsOnActiveObjects) {
    GameObject::Create("on")->AddComponent<Recorder>();
    auto* off = GameObject::Create("off");
    off->AddComponent<Recorder>();
    // This Recorder was awakened on creation, so it is the inactive object alone that keeps the
    // events from it.
    off->SetActive(false);
    Trace().clear();
    // The events are delivered at once, with no step in between, hence frame 0 in the trace.
    Engine::SendApplicationPause(true);
    Engine::SendApplicationFocus(false);
    Engine::SendApplicationQuit();
    EXPECT_THAT(Trace(), ElementsAre("0:on.Pause(true)", "0:on.Focus(false)", "0:on.Quit"));
}

TEST_F(LifecycleTest, InstanceIdsAreNeverReused) {
    auto* a = GameObject::Create("a");
    InstanceId first = a->GetInstanceID();
    GameObject::Destroy(a);
    Step();
    auto* b = GameObject::Create("b");
    // Ids keep growing even after a is gone, so an old id cannot come to mean a newer object.
    EXPECT_GT(b->GetInstanceID(), first);
    EXPECT_FALSE(Object::IsAlive(first));
}

}  // namespace

namespace {

// In its Awake: adds a component and builds a template, both woken at once.
class Nester : public Component {
  protected:
    void Awake() override {
        gameObject()->AddComponent<Recorder>("added");
        Templates::Instantiate("leaf", transform());
    }
};

// Destroys another object from its OnDestroy; that one goes in the same step.
class Chain : public Component {
  public:
    // Left empty on the last object of the chain, where OnDestroy then has nothing further to
    // destroy.
    Ref<GameObject> next;

  protected:
    void OnDestroy() override {
        coretest::Note(name(), "OnDestroy");
        GameObject::Destroy(next.get());
    }
};

TEST_F(LifecycleTest, AwakeMayBuildMoreAndInactiveBuiltObjectsWaitForActivation) {
    Templates::Register("leaf", [](Transform* parent) {
        auto* go = GameObject::Create("leaf", parent);
        go->AddComponent<Recorder>("leaf");
        return go;
    });
    GameObject* sleeper = nullptr;
    {
        // Waking happens when this object leaves its scope, so the inner braces must close before
        // the trace is checked.
        GameObject::HierarchyBuild build;
        GameObject::Create("nester")->AddComponent<Nester>();
        sleeper = GameObject::Create("sleeper");
        sleeper->AddComponent<Recorder>("sleeper");
        // Deactivated while still being built, the sleeper is passed over when the build ends and
        // gets its Awake only on activation.
        sleeper->SetActive(false);
    }
    // Nester has no Recorder beforehand, so the trace shows only what its Awake made. The added
    // component wakes before the template is even built.
    EXPECT_THAT(Trace(), ElementsAre("0:added.Awake", "0:added.OnEnable", "0:leaf.Awake", "0:leaf.OnEnable"));
    sleeper->SetActive(true);
    EXPECT_EQ(Trace().back(), "0:sleeper.OnEnable");
}

TEST_F(LifecycleTest, DestroysStartedFromOnDestroyHappenInTheSameStep) {
    auto* a = GameObject::Create("a")->AddComponent<Chain>();
    auto* b = GameObject::Create("b")->AddComponent<Chain>();
    a->next = b->gameObject();
    Ref<Chain> bRef(b);
    Trace().clear();
    GameObject::Destroy(a->gameObject());
    Step();
    // One step was enough for both: b was queued while a was being destroyed, and the same destroy
    // step took it too.
    EXPECT_FALSE(bRef);
    EXPECT_THAT(Trace(), ElementsAre("1:a.OnDestroy", "1:b.OnDestroy"));
}

TEST_F(LifecycleTest, ShutdownDestroysEverythingAndInitStartsClean) {
    auto* kept = GameObject::Create("kept");
    kept->AddComponent<Recorder>();
    // Keeps the object across scene loads, but not across a shutdown.
    GameObject::DontDestroyOnLoad(kept);
    Ref<GameObject> ref(kept);
    std::size_t before = Object::AliveCount();
    Engine::Init({.fixedStep = 0.25});  // shuts the running engine down first
    EXPECT_FALSE(ref);
    EXPECT_LT(Object::AliveCount(), before);
    EXPECT_EQ(GameObject::Find("kept"), nullptr);
    EXPECT_EQ(Time::frameCount(), 0);
    // No frame ever ran, so there is no Start, and the hooks of the shutdown are stamped 0 as
    // well.
    EXPECT_THAT(Trace(),
                ElementsAre("0:kept.Awake", "0:kept.OnEnable", "0:kept.OnDisable", "0:kept.OnDestroy"));
}

}  // namespace

namespace {

class Faulty : public Component {
  protected:
    // The frame catches the exception and logs the hook, the object's name and the message.
    void Update() override { throw std::runtime_error("bad update"); }
};

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("faulty")->AddComponent<Faulty>();
    // Created second, so it is updated after the faulty one; its LateUpdate in frame 2 shows that
    // neither frame was cut short.
    auto* after = GameObject::Create("after")->AddComponent<Recorder>();
    after->recordUpdates = true;
    StepFrames(2);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Update of 'faulty' failed: bad update"));
    EXPECT_EQ(Trace().back(), "2:after.LateUpdate");
}

TEST_F(LifecycleTest, RootsCanBeReordered) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    b->SetAsFirstSibling();
    // The two indices are compared with each other, not with fixed numbers, so further roots in
    // the scene would not matter.
    EXPECT_LT(b->GetSiblingIndex(), a->GetSiblingIndex());
    b->SetAsLastSibling();
    EXPECT_GT(b->GetSiblingIndex(), a->GetSiblingIndex());
}

}  // namespace

namespace {

// A game class on top of an engine component: the frame must call its own hooks, whatever the base
// class needs for itself.
template <class Base>
class Subclassed : public Base {
  public:
    int starts = 0;
    int updates = 0;
    int lateUpdates = 0;

  protected:
    // None of these overrides calls the one in Base, so work that Base needs every frame cannot
    // depend on being called from here.
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

// And one more level down, overriding only Update.
template <class Base>
class SubSubclassed : public Subclassed<Base> {
  protected:
    // The step of 10 tells the levels apart: three frames give 30 here, but 3 if the middle
    // class's Update ran instead and 33 if both ran. The member comes from a dependent base, so it
    // needs this->.
    void Update() override { this->updates += 10; }
};

template <class Base>
class SubclassedHooksTest : public CoreTest {};

using EngineBases = ::testing::Types<UIPanel, Image, Text, Button, UIButton, SpriteRenderer, BoxCollider2D,
                                     ParticleSystem, Canvas, CanvasGroup, AudioSource>;
// Runs the test below once for each listed class, which it sees as TypeParam.
TYPED_TEST_SUITE(SubclassedHooksTest, EngineBases);

TYPED_TEST(SubclassedHooksTest, StartOnceThenUpdateAndLateUpdateEveryFrame) {
    auto* go = GameObject::Create<RectTransform>("ui");
    auto* c = go->template AddComponent<Subclassed<TypeParam>>();
    // Both sit on one object and share the same engine base, yet each must get its own calls.
    auto* deeper = go->template AddComponent<SubSubclassed<TypeParam>>();
    EXPECT_EQ(c->starts, 0);  // never in the frame of creation
    // The fixture is a dependent base class here, so its methods are found only through this->.
    this->StepFrames(3);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(c->lateUpdates, 3);
    EXPECT_EQ(deeper->starts, 1);
    EXPECT_EQ(deeper->updates, 30);
    EXPECT_EQ(deeper->lateUpdates, 3);
}

}  // namespace

namespace {

// Makes a recording component from one of its own hooks (or a routine) in frame 1.
class MidFrameMaker : public Component {
  public:
    enum class From { Start, Update, Routine, LateUpdate };
    From from = From::Start;

    Routine Make() {
        // Puts the spawn into the routine step of frame 1, which lies between Update and
        // LateUpdate.
        co_await Wait::Frame();
        Spawn();
    }

  protected:
    void Start() override {
        // Needs no frame check, since Start runs only once.
        if (from == From::Start) Spawn();
    }
    void Update() override {
        // Without the frame check, frame 2 would make a second object and spoil the trace.
        if (from == From::Update && Time::frameCount() == 1) Spawn();
    }
    void LateUpdate() override {
        if (from == From::LateUpdate && Time::frameCount() == 1) Spawn();
    }

  private:
    // The flag is set right after Awake and OnEnable but before any frame work, so an Update that
    // came too early would show in the trace.
    void Spawn() { GameObject::Create("made")->AddComponent<Recorder>()->recordUpdates = true; }
};

TEST_F(LifecycleTest, AComponentMadeMidFrameGetsNoUpdateBeforeItsStart) {
    using From = MidFrameMaker::From;
    for (From from : {From::Start, From::Update, From::Routine, From::LateUpdate}) {
        SCOPED_TRACE(static_cast<int>(from));
        // Starts each case at frame 0. The restart destroys the previous case's objects, whose
        // Recorder notes OnDisable and OnDestroy, so the trace must be cleared after it and not
        // before.
        Engine::Init({.fixedStep = 0.25});
        Trace().clear();
        auto* maker = GameObject::Create("maker")->AddComponent<MidFrameMaker>();
        // Set after Awake has run but in time: the first hook to read it is Start, in frame 1.
        maker->from = from;
        if (from == From::Routine) maker->StartRoutine(maker->Make());  // makes it in frame 1
        StepFrames(2);
        // The trace is the same for all four origins: awake in frame 1, and nothing more until
        // Start opens frame 2.
        EXPECT_THAT(Trace(), ElementsAre("1:made.Awake", "1:made.OnEnable", "2:made.Start", "2:made.Update",
                                         "2:made.LateUpdate"));
    }
}

TEST_F(LifecycleTest, AComponentTurnedOffAfterItWasQueuedForStartDoesNotStart) {
    struct Case {
        const char* how;
        // Plain function pointers suffice, because the lambdas below capture nothing.
        void (*off)(Recorder*);
        void (*on)(Recorder*);
    };
    const Case cases[] = {
        {"disabled", [](Recorder* r) { r->SetEnabled(false); }, [](Recorder* r) { r->SetEnabled(true); }},
        {"object deactivated", [](Recorder* r) { r->gameObject()->SetActive(false); },
         [](Recorder* r) { r->gameObject()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Engine::Init({.fixedStep = 0.25});
        Trace().clear();
        auto* r = GameObject::Create("a")->AddComponent<Recorder>();  // queued for the next Start pass
        c.off(r);
        // Two Start passes go by while it is off, and neither may start it.
        StepFrames(2);
        EXPECT_THAT(Trace(), ElementsAre("0:a.Awake", "0:a.OnEnable", "0:a.OnDisable"));
        // Start is still owed: turning it on after frame 2 gives OnEnable at once and Start in
        // frame 3. The second of the two frames that follow shows it does not start again.
        c.on(r);
        StepFrames(2);
        EXPECT_THAT(Trace(),
                    ElementsAre("0:a.Awake", "0:a.OnEnable", "0:a.OnDisable", "2:a.OnEnable", "3:a.Start"));
    }
}

}  // namespace
