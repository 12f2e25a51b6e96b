/*
 * Checks that a Ref compares equal to its live target, still reaches it after Destroy has been
 * called, and reads as null once the next step has carried the destruction out.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "Trace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

using namespace engine;
using coretest::CoreTest;
using coretest::Recorder;

namespace {

class RefTest : public CoreTest {};

TEST_F(RefTest, TurnsFalseAtTheDestroyStepAndCompares) {
    auto* rec = GameObject::Create("a")->AddComponent<Recorder>();
    Ref<Recorder> r(rec);
    Ref<Component> base = r;  // converts to a base
    Ref<Recorder> empty;
    EXPECT_TRUE(r == rec);
    EXPECT_TRUE(base == Ref<Component>(rec));
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(r == nullptr);
    // Two equal references collapse into one element, so hashing and equality must agree.
    std::unordered_set<Ref<Recorder>> set{r, r};
    EXPECT_EQ(set.size(), 1u);

    GameObject::Destroy(rec->gameObject());
    EXPECT_EQ(r.get(), rec);  // still alive until the step
    Step();
    EXPECT_EQ(r.get(), nullptr);
    EXPECT_EQ(base.get(), nullptr);
    EXPECT_TRUE(r == nullptr);
    // Going through a dead Ref throws rather than touching the destroyed component.
    EXPECT_THROW(r->enabled(), std::logic_error);
    EXPECT_EQ(r.unchecked(), rec);  // identity only
}

}  // namespace
