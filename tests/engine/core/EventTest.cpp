/*
 * Exercises event dispatch: handlers of several kinds are added, raised and removed, and the calls
 * they made are read back. Most handlers append a string to one shared vector, so a single
 * comparison checks both who was called and in what order. The fixture empties that vector before
 * each test, and the test that loops over cases empties it again for each case. The threaded test
 * counts in an atomic instead, because nothing locks the vector.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Trace.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

using namespace engine;
using coretest::CoreTest;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> g_calls;

class Listener : public Component {
  public:
    void OnValue(int v) { g_calls.push_back(name() + ":" + std::to_string(v)); }
    void Other(int v) { g_calls.push_back(name() + " other:" + std::to_string(v)); }
};

void FreeHandler(int v) {
    g_calls.push_back("free:" + std::to_string(v));
}

// Not a Component, so it has no owner object that could be destroyed. In its test it is declared
// before the event and therefore outlives it.
struct Plain {
    std::string tag;
    void OnValue(int v) { g_calls.push_back(tag + ":" + std::to_string(v)); }
};

class EventTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(EventTest, DelegateRulesForAddAndRemove) {
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    Event<int> e;
    EXPECT_FALSE(e.HasListeners());
    e.Add(a, &Listener::OnValue);
    e.Add(&FreeHandler);
    e.Add(a, &Listener::OnValue);  // twice: called twice
    e.Add(a, &Listener::Other);
    e.Invoke(1);
    // Remove takes out the last equal handler only; a missing one is not an error.
    EXPECT_TRUE(e.Remove(a, &Listener::OnValue));
    EXPECT_TRUE(e.Remove(&FreeHandler));
    EXPECT_FALSE(e.Remove(&FreeHandler));
    // Left in the list are the first OnValue and Other, which gives "a:2" and "a other:2".
    e.Invoke(2);
    e.RemoveAll();
    EXPECT_FALSE(e.HasListeners());
    e.Invoke(3);
    EXPECT_THAT(g_calls, ElementsAre("a:1", "free:1", "a:1", "a other:1", "a:2", "a other:2"));
}

TEST_F(EventTest, RemoveTakesOutTheLastEqualHandlerNotTheFirst) {
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    auto* b = GameObject::Create("b")->AddComponent<Listener>();
    struct Case {
        const char* kind;
        std::function<void(Event<int>&)> add;
        std::function<bool(Event<int>&)> remove;
        std::vector<std::string> expected;  // the first equal one stays in front of the other handler
    };
    const Case cases[] = {
        {"member",
         [&](Event<int>& e) { e.Add(a, &Listener::OnValue); },
         [&](Event<int>& e) { return e.Remove(a, &Listener::OnValue); },
         {"a:1", "b:1"}},
        {"free function",
         [](Event<int>& e) { e.Add(&FreeHandler); },
         [](Event<int>& e) { return e.Remove(&FreeHandler); },
         {"free:1", "b:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        g_calls.clear();
        Event<int> e;
        c.add(e);
        // b sits between the two equal handlers. Removing the last leaves "a:1", "b:1"; removing
        // the first would give "b:1", "a:1".
        e.Add(b, &Listener::OnValue);
        c.add(e);
        EXPECT_TRUE(c.remove(e));
        e.Invoke(1);
        EXPECT_EQ(g_calls, c.expected);
    }
}

TEST_F(EventTest, RaisingRunsOverTheListAsItWasAtTheStart) {
    Event<int> e;
    // Captured by reference below: still 0 when the first handler is added, but holding the real
    // id by the time Invoke runs that handler.
    Event<int>::ListenerId second = 0;
    e.Add([&](int v) {
        g_calls.push_back("first:" + std::to_string(v));
        e.Remove(second);  // removed meanwhile: still called this time
        e.Add([](int w) { g_calls.push_back("added:" + std::to_string(w)); });  // added meanwhile: next time
    });
    second = e.Add([](int v) { g_calls.push_back("second:" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_THAT(g_calls, ElementsAre("first:1", "second:1"));
}

TEST_F(EventTest, NoCallbackAfterItsOwnerIsDestroyed) {
    auto* owner = GameObject::Create("owner")->AddComponent<Listener>();
    auto* target = GameObject::Create("target")->AddComponent<Listener>();
    Event<int> e;
    // A lambda has no target object, so the owner passed in front is what ties its life to a
    // component.
    e.Add(owner, [](int v) { g_calls.push_back("owned:" + std::to_string(v)); });
    e.Add(target, &Listener::OnValue);
    e.Invoke(1);
    GameObject::Destroy(owner->gameObject());
    GameObject::Destroy(target->gameObject());
    e.Invoke(2);  // destroy is deferred: both still alive
    Step();
    // Both owners are gone by now, so this raise must leave the trace as it was after the second
    // one.
    e.Invoke(3);
    EXPECT_FALSE(e.HasListeners());
    EXPECT_THAT(g_calls, ElementsAre("owned:1", "target:1", "owned:2", "target:2"));
}

TEST_F(EventTest, NonObjectTargetsAndRemoveOwner) {
    Plain p{"plain"};
    auto* owner = GameObject::Create("o")->AddComponent<Listener>();
    Event<int> e;
    e.Add(&p, &Plain::OnValue);
    e.Add(owner, [](int) { g_calls.push_back("owned"); });
    e.Add(owner, &Listener::OnValue);
    // Drops both the owned lambda and the member handler bound to the same object, leaving only
    // the Plain one.
    e.RemoveOwner(owner);
    e.Invoke(7);
    EXPECT_EQ(e.Count(), 1u);
    EXPECT_THAT(g_calls, ElementsAre("plain:7"));
}

TEST_F(EventTest, ConcurrentEventTakesAddsAndRaisesFromManyThreads) {
    ConcurrentEvent<> e;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto id = e.Add([&] { calls.fetch_add(1); });
                e.Invoke();
                e.Remove(id);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    // Each raise reaches at least the thread's own handler, so 4 * 200 = 800 is the minimum.
    // Handlers other threads have registered at that moment can push it higher.
    EXPECT_GE(calls.load(), 800);
    EXPECT_FALSE(e.HasListeners());
}

}  // namespace
