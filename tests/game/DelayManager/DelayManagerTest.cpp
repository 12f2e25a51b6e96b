/*
 * Checks the timing, reuse, pausing and thread hand-over of DelayManager's delayed calls, at a
 * fixed 0.25 s a frame. Record and StepAndCount share the step counter, so each firing is noted
 * with the number of the frame it happened in. An entry first compares the time gathered so far
 * with its delay and only then adds the current frame's time, which explains the frame numbers
 * expected here.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "DelayManager.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

namespace {

class DelayManagerTest : public engine::test::EngineTest {
  protected:
    DelayManagerTest() : EngineTest({.fixedStep = 0.25}) {}

    // The frame step (1-based) in which each firing happened.
    std::vector<int> fired;
    int step = 0;

    void StepAndCount(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the step so that callbacks in the first frame see 1.
            ++step;
            Step();
        }
    }
    std::function<void()> Record() {
        return [this] { fired.push_back(step); };
    }
};

TEST_F(DelayManagerTest, FiresWhenTheAccumulatedTimeExceedsTheDelay) {
    struct Case {
        float delay;
        unsigned int loop;
        std::vector<int> expected;
    };
    // With a delay of 0.5 and two loops, step 4 finds 0.75 gathered and fires. That frame adds
    // 0.25 to the new period, step 6 brings it to 0.75, and step 7 fires again.
    const Case cases[] = {
        {0.0f, 1u, {2}},        // never inside the scheduling frame
        {1.0f, 1u, {6}},        // 1.0 s after four steps is not enough: strictly greater
        {0.0f, 3u, {2, 3, 4}},  // the firing frame's time counts toward the next period
        {0.5f, 2u, {4, 7}},
    };
    for (const Case& c : cases) {
        fired.clear();
        DelayManager::StopAll();
        // Steps keep counting across the cases, so the firings are compared relative to this
        // start.
        const int start = step;
        auto entry = DelayManager::DelayCallBack(c.delay, Record(), c.loop);
        StepAndCount(10);
        std::vector<int> relative;
        for (int f : fired)
            relative.push_back(f - start);
        EXPECT_EQ(relative, c.expected) << "delay " << c.delay << " loop " << c.loop;
        EXPECT_FALSE(entry->IsRun());
    }
}

// A zero loop count means no limit; the entry ends only when Stop is called.
TEST_F(DelayManagerTest, LoopZeroRepeatsUntilStopped) {
    auto entry = DelayManager::DelayCallBack(0.0f, Record(), 0u);
    StepAndCount(5);
    EXPECT_EQ(fired, (std::vector<int>{2, 3, 4, 5}));
    entry->Stop();
    StepAndCount(3);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(DelayManagerTest, FinishedEntriesAreReusedInOrder) {
    auto a = DelayManager::DelayCallBack(0.0f, Record());
    auto b = DelayManager::DelayCallBack(0.0f, Record());
    auto c = DelayManager::DelayCallBack(0.0f, Record());
    StepAndCount(3);
    auto d = DelayManager::DelayCallBack(0.0f, Record());
    // The oldest finished entry is handed out again, so the list stays at three. A caller that
    // keeps an old handle may therefore be holding someone else's timer.
    EXPECT_EQ(d, a);
    EXPECT_EQ(DelayManager::Instance()->runList.size(), 3u);
}

TEST_F(DelayManagerTest, PauseHoldsTimersAndIgnorePauseKeepsRunning) {
    std::vector<int> held;
    std::vector<int> free;
    DelayManager::DelayCallBack(0.5f, [&] { held.push_back(step); });
    // The last argument exempts this timer from the pause, so it keeps firing in steps 2 to 5.
    DelayManager::DelayCallBack(
        0.0f, [&] { free.push_back(step); }, 0u, true);
    StepAndCount(1);  // timers at 0.25
    DelayManager::PasueAll();
    StepAndCount(4);
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(free, (std::vector<int>{2, 3, 4, 5}));
    DelayManager::UnPasueAll();
    StepAndCount(3);  // 0.25 -> 0.5 -> 0.75 (> 0.5: fires in the third)
    // Time gathered before the pause is kept: the timer resumes from 0.25, not from zero.
    EXPECT_EQ(held, (std::vector<int>{8}));
}

// The owner is destroyed before the call is due, and the entry ends without running it.
TEST_F(DelayManagerTest, DestroyedDependenceDropsTheCall) {
    engine::GameObject* owner = engine::GameObject::Create("owner");
    auto entry = DelayManager::DelayCallBack(0.0f, Record(), {engine::Ref<engine::Object>(owner)});
    engine::GameObject::Destroy(owner);
    StepAndCount(4);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(entry->IsRun());
}

TEST_F(DelayManagerTest, CallsFromAnotherThreadArriveOnALaterFrameInOrder) {
    // Creates the manager on this thread first, so the other thread does not have to make it on
    // demand.
    DelayManager::Instance();
    std::vector<int> order;
    std::thread sdk([&] {
        for (int i = 0; i < 3; ++i)
            DelayManager::DelayCallBack(0.0f, [&order, i] { order.push_back(i); });
    });
    // After the join all three requests have been made, so an empty order means they are waiting
    // for a frame.
    sdk.join();
    EXPECT_TRUE(order.empty());
    StepAndCount(1);  // taken in and timed, not yet due
    EXPECT_TRUE(order.empty());
    StepAndCount(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(DelayManagerTest, InstanceIsMadeOnDemandAndRemadeAfterDestroy) {
    DelayManager* first = DelayManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "DelayManager");
    EXPECT_EQ(DelayManager::Instance(), first);
    DelayManager::DestroySelf();
    // Lets the frame complete the destruction before a new instance is asked for.
    Step();
    DelayManager* second = DelayManager::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_TRUE(second->runList.empty());
}

}  // namespace
