/*
 * Exercises three shared facilities through their static entry points: the typed event bus, the
 * keyed integer store and the singleton lookup. Bus listeners append their tag to one journal
 * vector, so comparing that vector checks who was called, how often and in what order. Callbacks
 * that run inside a delivery change the subscriber list while Trigger is still walking it. The
 * singleton tests depend on whether Instance() was read before or after the objects were created,
 * so the order of their statements matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "mScript/DUtility/Events/DEventManager.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/DUtility/Events/EventRegister.h"
#include "mScript/DUtility/Events/ShowItemHintEvent.h"
#include "mScript/DUtility/Singleton.h"
#include "mScript/TempVariable.h"
#include "tests/support/Harness.h"

using namespace DUtility::Events;

namespace {

using BusTest = engine::test::EngineTest;

// Records deliveries into a shared journal; can act on the bus from inside a delivery.
struct Listener : DeventListener<DailyTaskEvent>, DeventListener<ShowItemHintEvent> {
    Listener(std::string t, std::vector<std::string>* j) : tag(std::move(t)), journal(j) {}

    std::string tag;
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onEvent;
    DailyTaskEvent last{};

    void OnDEvent(DailyTaskEvent e) override {
        last = e;
        journal->push_back(tag);
        // Runs last: the event is already stored and the tag journaled, so a callback that removes
        // this very listener still leaves its trace.
        if (onEvent) onEvent();
    }
    // The suffix carries the OnOff flag, so tag "a" with true is journaled as "a+". This overload
    // touches neither last nor onEvent.
    void OnDEvent(ShowItemHintEvent e) override { journal->push_back(tag + (e.OnOff ? "+" : "-")); }
};

TEST_F(BusTest, DeliversInRegistrationOrderAndIgnoresASecondRegistration) {
    std::vector<std::string> journal;
    Listener a("a", &journal), b("b", &journal);
    // b registers first although a is declared first, so the expected {b, a} shows registration
    // order rather than declaration order.
    EventRegister::DEventStartListening<DailyTaskEvent>(&b);
    EventRegister::DEventStartListening<DailyTaskEvent>(&a);
    // A repeat that was accepted would give {b, a, b}, and one that moved b to the back would give
    // {a, b}.
    EventRegister::DEventStartListening<DailyTaskEvent>(&b);
    DailyTaskEvent::Trigger(DailyTaskEventType::CollectStar, 3, 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(a.last.EventType, DailyTaskEventType::CollectStar);
    EXPECT_EQ(a.last.GrowAmount, 3);
    EXPECT_EQ(a.last.ExtraData, 7);
    // The other event type has its own list.
    journal.clear();
    // Both listeners implement this event's interface too, but implementing it is not enough: they
    // registered for DailyTaskEvent only.
    ShowItemHintEvent::Trigger(ItemType::Axe, true);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BusTest, RemovingTheLastListenerRemovesTheType) {
    std::vector<std::string> journal;
    Listener a("a", &journal);
    // Removal reports whether something was removed, so it gives false both before the first
    // registration and on the second removal below.
    EXPECT_FALSE(DEventManager::RemoveListener<DailyTaskEvent>(&a));
    DEventManager::AddListener<DailyTaskEvent>(&a);
    EXPECT_TRUE(DEventManager::SubsciptionExists(typeid(DailyTaskEvent), &a));
    EXPECT_TRUE(DEventManager::RemoveListener<DailyTaskEvent>(&a));
    EXPECT_FALSE(DEventManager::RemoveListener<DailyTaskEvent>(&a));
    // The key itself must be gone, not left behind with an empty list. The Trigger that follows
    // then runs with no entry for its type.
    EXPECT_EQ(DEventManager::_subscriberList.count(typeid(DailyTaskEvent)), 0u);
    DailyTaskEvent::Trigger(DailyTaskEventType::ClearCard, 1, 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BusTest, ChangesDuringADeliveryFollowThePositionWalk) {
    std::vector<std::string> journal;
    Listener a("a", &journal), b("b", &journal), c("c", &journal), late("late", &journal);
    for (Listener* l : {&a, &b, &c})
        DEventManager::AddListener<DailyTaskEvent>(l);
    // a leaves during the delivery: b moves into its place and misses this event.
    a.onEvent = [&] { DEventManager::RemoveListener<DailyTaskEvent>(&a); };
    // c adds a listener behind itself: it is called in the same delivery.
    c.onEvent = [&] { DEventManager::AddListener<DailyTaskEvent>(&late); };
    // The walk goes by index. At 0, a removes itself and the list becomes {b, c}; at 1 stands c,
    // which appends late; at 2 late is called. b, now at 0, is passed over.
    DailyTaskEvent::Trigger(DailyTaskEventType::ClearCard, 1, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c", "late"}));
}

TEST_F(BusTest, ALastListenerLeavingMidDeliveryEndsItSafely) {
    std::vector<std::string> journal;
    Listener a("a", &journal);
    // Removing the only listener drops the whole entry for the type while Trigger is still inside
    // it, so the walk must not rely on the list existing after a callback returns.
    a.onEvent = [&] { DEventManager::RemoveListener<DailyTaskEvent>(&a); };
    DEventManager::AddListener<DailyTaskEvent>(&a);
    DailyTaskEvent::Trigger(DailyTaskEventType::ClearCard, 1, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(BusTest, TempVariableGivesTheDefaultForAbsentKeysWithoutAddingThem) {
    EXPECT_EQ(TempVariable::Get("newStar", 0), 0);
    // Counting the key tells a pure lookup from one that inserts the default, which the returned 0
    // alone could not show.
    EXPECT_EQ(TempVariable::IntDic.count("newStar"), 0u);
    TempVariable::Set("newStar", 1 | 4);
    EXPECT_EQ(TempVariable::Get("newStar", 0), 5);
}

// Each test has its own singleton type, because every Singleton<T> is a separate class with its
// own static state.
class Manager : public Singleton<Manager> {};

TEST_F(BusTest, SingletonFindsCachesAndNeverCreates) {
    EXPECT_EQ(Singleton<Manager>::Instance(), nullptr);
    EXPECT_TRUE(log().Contains("[Singleton] An instance of ") &&
                log().Contains("is needed but not present. Return null"));
    auto* first = engine::GameObject::Create("first")->AddComponent<Manager>();
    // This read caches first. The duplicate warning expected below depends on it having happened
    // before second is created.
    EXPECT_EQ(Singleton<Manager>::Instance(), first);
    // Created after a read: a warning, and both stay.
    auto* second = engine::GameObject::Create("second")->AddComponent<Manager>();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Duplicate singleton object of second"));
    // Stepping the engine gives a pending destruction the chance to show, so the check after it
    // proves that second really stays.
    Step();
    EXPECT_NE(second->gameObject(), nullptr);
    EXPECT_EQ(Singleton<Manager>::Instance(), first);
    // Once the cached one is gone the next read searches again, and finds the other.
    engine::GameObject::Destroy(first->gameObject());
    Step();
    EXPECT_EQ(Singleton<Manager>::Instance(), second);
}

class Other : public Singleton<Other> {};

TEST_F(BusTest, SingletonWithTwoObjectsBeforeAnyReadLogsTheErrorAndGivesTheFirst) {
    auto* first = engine::GameObject::Create("one")->AddComponent<Other>();
    engine::GameObject::Create("two")->AddComponent<Other>();
    // With no read yet there is no cached instance to compare with, so creating the second object
    // passes without the warning. The conflict is reported only when Instance() searches.
    EXPECT_FALSE(log().Contains("Duplicate singleton object"));
    EXPECT_EQ(Singleton<Other>::Instance(), first);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "[Singleton] Something went really wrong  - there should never be more than 1 "
                               "singleton! Reopenning the scene might fix it."));
}

}  // namespace
