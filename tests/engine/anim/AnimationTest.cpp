/*
 * Checks clip playback on a GameObject: when events and end notices fire, how clips queue, loop,
 * jump and freeze, and how they are read from JSON or fetched by name. The fixture sets a frame to
 * 0.25 s, so a one-second Slide clip moves x by 2.5 a step and is over after four. Make builds the
 * object and hooks both kinds of notice to one shared log, which the tests compare in firing
 * order. Play itself reports nothing; the log fills as frames are stepped, so a test plays, steps
 * and then reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

class AnimationTest : public test::EngineTest {
  protected:
    AnimationTest() : EngineTest({.fixedStep = 0.25}) {}

    // A clip moving x from 0 to 10 over 1 s, with events at 0, 0.5 and 1.
    static std::shared_ptr<AnimationClip> Slide(const std::string& name, WrapMode wrap = WrapMode::Once) {
        // The length is passed as 0, yet the clip lasts as long as its contents, 1 s here; the
        // clips-by-name test reads that back through length().
        auto clip = std::make_shared<AnimationClip>(name, 0.0f, wrap);
        clip->AddCurve("", AnimProperty::PositionX, {{0.0f, 0.0f}, {1.0f, 10.0f}});
        // The suffix is the time in tenths, so 0.5 gives "Fall@5" and 1.0 gives "Fall@10".
        for (float t : {0.0f, 0.5f, 1.0f})
            clip->AddEvent({t, name + "@" + std::to_string(int(t * 10)), "", 0.0f});
        return clip;
    }

    Animation* Make(std::initializer_list<std::shared_ptr<AnimationClip>> clips) {
        GameObject* go = GameObject::Create("card");
        auto* anim = go->AddComponent<Animation>();
        for (const auto& c : clips)
            anim->AddClip(c);
        // Events and ends go into the same vector, so a test can also check that the last event
        // comes before the end.
        anim->onClipEvent.Add(go, [this](const ClipEvent& e) {
            log_.push_back(e.function);
            phases_.push_back(Engine::currentPhase());
        });
        anim->onClipEnded.Add(go, [this](const std::string& n) {
            log_.push_back("end " + n);
            phases_.push_back(Engine::currentPhase());
        });
        return anim;
    }

    // Shared by every animation a test makes. Two objects playing a clip of the same name leave
    // entries that cannot be told apart.
    std::vector<std::string> log_;
    // Grows together with log_: entry i is the frame phase in which log_[i] was recorded.
    std::vector<FramePhase> phases_;
};

TEST_F(AnimationTest, EventsAndTheEndFireInTheAnimationPhaseAsThePlayheadPasses) {
    Animation* anim = Make({Slide("Fall")});
    ASSERT_TRUE(anim->Play("Fall"));
    EXPECT_TRUE(log_.empty());  // nothing fires inside Play
    EXPECT_TRUE(anim->IsPlaying("Fall"));

    // The playhead goes from 0 to 0.25, which passes the event at time 0 and no other.
    Step();
    EXPECT_EQ(log_, (std::vector<std::string>{"Fall@0"}));
    EXPECT_FLOAT_EQ(anim->transform()->localPosition().x, 2.5f);
    Step();
    Step();
    Step();
    EXPECT_EQ(log_, (std::vector<std::string>{"Fall@0", "Fall@5", "Fall@10", "end Fall"}));
    for (FramePhase p : phases_)
        EXPECT_EQ(p, FramePhase::Animation);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->transform()->localPosition().x, 10.0f);

    // Ended clips rewind: a new Play starts over.
    anim->Play("Fall");
    // A playhead left at the end would keep x at 10; 2.5 shows it went back to 0 first.
    Step();
    EXPECT_FLOAT_EQ(anim->transform()->localPosition().x, 2.5f);
}

TEST_F(AnimationTest, QueuedClipStartsWhenThePlayingOneEnds) {
    auto split = std::make_shared<AnimationClip>("ReedSplit");
    split->AddCurve("", AnimProperty::ScaleY, {{0.0f, 1.0f}, {0.5f, 0.0f}});
    Animation* anim = Make({Slide("Fall"), split});
    anim->Play("Fall");
    ASSERT_TRUE(anim->PlayQueued("ReedSplit"));
    EXPECT_FALSE(anim->IsPlaying("ReedSplit"));
    // One step covers the whole of Fall. The queued clip has to start within that same step,
    // without waiting for another frame.
    Engine::StepWith(1.0);
    EXPECT_TRUE(anim->IsPlaying("ReedSplit"));
    Engine::StepWith(0.5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->transform()->localScale().y, 0.0f);
    // The split clip has no events of its own, so its end is the one entry it adds.
    EXPECT_EQ(log_.back(), "end ReedSplit");
    // Nothing playing: a queued clip plays at once.
    anim->PlayQueued("Fall");
    EXPECT_TRUE(anim->IsPlaying("Fall"));
}

TEST_F(AnimationTest, JumpToEndPosesTheEndAndEndsWithoutTheEventsOnTheWay) {
    Animation* anim = Make({Slide("LotteryCardFall")});
    anim->Play("LotteryCardFall");
    // The pose changes inside the call, but the end notice waits for the next step. Even the event
    // at time 0 is dropped, since Play had not fired it yet.
    anim->JumpToEnd("LotteryCardFall");
    EXPECT_FLOAT_EQ(anim->transform()->localPosition().x, 10.0f);
    Step();
    EXPECT_EQ(log_, (std::vector<std::string>{"end LotteryCardFall"}));
}

TEST_F(AnimationTest, LoopsFireEveryCycleAndTimeScaleZeroFreezes) {
    Animation* anim = Make({Slide("Breathing", WrapMode::Loop)});
    anim->Play("Breathing");
    // The playhead passes 0, 0.5 and 1, wraps, passes 0 again and stops at 0.25, where x is 2.5. A
    // loop logs no end.
    Engine::StepWith(1.25);  // one whole cycle and a bit
    EXPECT_EQ(log_, (std::vector<std::string>{"Breathing@0", "Breathing@5", "Breathing@10", "Breathing@0"}));
    EXPECT_NEAR(anim->transform()->localPosition().x, 2.5f, 1e-4f);
    Time::SetTimeScale(0.0f);
    // At normal speed four frames are 1 s, a full cycle that would bring x back to 2.5 as well.
    // The unchanged log size is what proves the freeze, as a running loop would have added three
    // entries.
    StepFrames(4);
    EXPECT_EQ(log_.size(), 4u);
    EXPECT_NEAR(anim->transform()->localPosition().x, 2.5f, 1e-4f);
    EXPECT_TRUE(anim->IsPlaying("Breathing"));
    // The scale is set through a static call, so it is put back before the test leaves.
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimationTest, AnimationsMadeOrLeftDuringTheTickWaitForTheNextOrStopAtOnce) {
    // The first card's start event makes a new playing card, and the one at its middle hides
    // and destroys the second card, which was made after it.
    Animation* first = Make({Slide("Fall")});
    Animation* second = Make({Slide("Fall")});
    Animation* made = nullptr;
    // The handlers capture locals by reference, which holds because they run inside the Step calls
    // below, while those locals still exist.
    first->OnEvent("Fall@0").Add(first->gameObject(), [&] {
        made = Make({Slide("Fall")});
        made->Play("Fall");
    });
    first->OnEvent("Fall@5").Add(first->gameObject(), [&] {
        second->gameObject()->SetActive(false);
        GameObject::Destroy(second->gameObject());
    });
    // The id is taken while the object exists. After the destroy the pointer must not be used, but
    // IsAlive can still be asked about the id.
    const InstanceId secondId = second->GetInstanceID();
    first->Play("Fall");
    second->Play("Fall");
    Step();
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->transform()->localPosition().x, 0.0f);  // not in the tick it was made in
    EXPECT_FLOAT_EQ(second->transform()->localPosition().x, 2.5f);
    // The first card reaches 0.5 and its handler destroys the second in the middle of the tick,
    // while the new card gets its first 0.25 s.
    Step();
    EXPECT_FLOAT_EQ(made->transform()->localPosition().x, 2.5f);
    EXPECT_FALSE(Object::IsAlive(secondId));
    // The new card stays one frame behind the first: 0.5 s gives it 5, and 0.75 s gives the first
    // 7.5.
    Step();
    EXPECT_FLOAT_EQ(made->transform()->localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 7.5f);
}

TEST_F(AnimationTest, HandlersBoundByFunctionNameAndUnknownClipsRefused) {
    Animation* anim = Make({Slide("CofettiBlast")});
    int finished = 0;
    anim->OnEvent("CofettiBlast@10").Add(anim->gameObject(), [&] { ++finished; });
    // Both attempts fail, but the repeated name is reported once.
    EXPECT_FALSE(anim->Play("NoSuchClip"));
    EXPECT_FALSE(anim->Play("NoSuchClip"));
    EXPECT_EQ(log().CountOf("NoSuchClip"), 1u);
    anim->Play("CofettiBlast");
    // The step overshoots the one-second clip by a second, and the event at its end still fires
    // exactly once.
    Engine::StepWith(2.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimationTest, ClipsFromJsonDriveChildrenAlphaAndSprites) {
    // Keys may be [time, value] pairs or objects with an optional tangent. The path names a child,
    // and an empty path means the object that holds the Animation.
    auto clip = AnimationClip::FromJson(R"({
        "name": "Show", "length": 1.0,
        "tracks": [
            {"path": "Face", "property": "alpha", "keys": [[0, 0], [1, 1]]},
            {"path": "Face", "property": "sprite", "keys": [[0, "back"], [0.5, "bg"]]},
            {"path": "", "property": "localEulerAngles.z",
             "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90, "inTangent": 90}]}
        ],
        "events": [{"time": 1.0, "function": "ShowItem1"}]})");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    ASSERT_EQ(clip->events().size(), 1u);

    GameObject* root = GameObject::Create("window");
    // The child's name has to match the "Face" path in the tracks for them to find it.
    GameObject* face = GameObject::Create("Face", root->transform());
    auto* sr = face->AddComponent<SpriteRenderer>();
    auto* anim = root->AddComponent<Animation>();
    anim->AddClip(clip);
    // SampleAt poses the object without Play or a step. Alpha is interpolated, so a quarter of the
    // way gives 0.25, while a sprite key holds its value until the next one at 0.5.
    anim->SampleAt("Show", 0.25f);
    EXPECT_NEAR(sr->color().a, 0.25f, 1e-4f);
    ASSERT_TRUE(sr->sprite());
    EXPECT_EQ(sr->sprite()->name, "back");
    anim->SampleAt("Show", 0.75f);
    EXPECT_EQ(sr->sprite()->name, "bg");
    anim->SampleAt("Show", 1.0f);
    EXPECT_NEAR(root->transform()->localEulerAngles().z, 90.0f, 1e-3f);

    // Each text fails for one reason: bad syntax, no name, an unknown wrap, an unknown property, a
    // key time that is no number, and an event without a function.
    const char* broken[] = {
        "not json",
        R"({"length": 1})",
        R"({"name": "x", "wrap": "sideways"})",
        R"({"name": "x", "tracks": [{"property": "colour", "keys": []}]})",
        R"({"name": "x", "tracks": [{"property": "alpha", "keys": [["a", 1]]}]})",
        R"({"name": "x", "events": [{"time": 1}]})",
    };
    for (const char* text : broken)
        EXPECT_FALSE(AnimationClip::FromJson(text)) << text;
}

TEST_F(AnimationTest, ClipsByNameFromCodeOrNothingWithOneWarning) {
    AnimationClips::Register(Slide("DoorClose"));
    ASSERT_TRUE(AnimationClips::Get("DoorClose"));
    EXPECT_FLOAT_EQ(AnimationClips::Get("DoorClose")->length(), 1.0f);
    // The name with path parts gets nothing, like any other unknown name. Warnings are counted per
    // name, so the repeated one adds no second.
    for (const char* name : {"NoDoor", "NoDoor", "../../secrets"})
        EXPECT_FALSE(AnimationClips::Get(name));
    EXPECT_EQ(log().CountOf("NoDoor"), 1u);
    EXPECT_EQ(log().CountOf("secrets"), 1u);
}

}  // namespace
}  // namespace engine
