#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

class UIPanelTest : public test::EngineTest {
  protected:
    UIPanelTest() : EngineTest({.fixedStep = 0.125}) {}

    UIPanel* Make(bool startHidden = true) {
        GameObject* go = GameObject::Create<RectTransform>("Window");
        auto* panel = go->AddComponent<UIPanel>();
        panel->showDuration = 0.5f;
        panel->hideDuration = 0.5f;
        panel->startHidden = startHidden;
        if (startHidden) panel->Hide(true);
        events_.clear();
        panel->onShowStart.Add(go, [this] { events_.push_back("showStart"); });
        panel->onShown.Add(go, [this] { events_.push_back("shown"); });
        panel->onHideStart.Add(go, [this] { events_.push_back("hideStart"); });
        panel->onHidden.Add(go, [this] { events_.push_back("hidden"); });
        return panel;
    }
    static CanvasGroup* Group(UIPanel* p) { return p->GetComponent<CanvasGroup>(); }

    std::vector<std::string> events_;
};

TEST_F(UIPanelTest, AnimatedShowAndHideRaiseTheirEventsInOrderAndSwitchInput) {
    UIPanel* panel = Make();
    panel->Show();
    EXPECT_EQ(events_, (std::vector<std::string>{"showStart"}));
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(Group(panel)->blocksRaycasts);
    StepFrames(3);
    EXPECT_EQ(panel->state(), UIPanel::State::Showing);
    Step();
    EXPECT_EQ(events_, (std::vector<std::string>{"showStart", "shown"}));
    EXPECT_FLOAT_EQ(Group(panel)->alpha(), 1.0f);

    panel->Hide();
    // From the start of a hide the panel takes no input.
    EXPECT_FALSE(Group(panel)->blocksRaycasts);
    EXPECT_FALSE(Group(panel)->interactable);
    EXPECT_FALSE(panel->IsVisible());
    StepFrames(4);
    EXPECT_EQ(events_, (std::vector<std::string>{"showStart", "shown", "hideStart", "hidden"}));
    // No longer drawn, but still active so its routines and callbacks go on.
    EXPECT_FLOAT_EQ(Group(panel)->alpha(), 0.0f);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());

    panel->Show();  // input comes back with the show
    EXPECT_TRUE(Group(panel)->interactable);
    EXPECT_TRUE(Group(panel)->blocksRaycasts);
}

TEST_F(UIPanelTest, AShowDuringAHideTurnsRoundWithTheNewDirectionsEvents) {
    UIPanel* panel = Make(false);
    panel->Hide();
    StepFrames(2);  // half way out
    const float atTurn = panel->progress();
    EXPECT_FLOAT_EQ(atTurn, 0.5f);
    panel->Show();
    EXPECT_FLOAT_EQ(panel->progress(), atTurn);  // from where it was, no jump
    StepFrames(2);
    EXPECT_EQ(events_, (std::vector<std::string>{"hideStart", "showStart", "shown"}));

    // And the reverse: a hide during a show.
    events_.clear();
    panel->Hide(true);
    events_.clear();
    panel->Show();
    Step();
    panel->Hide();
    StepFrames(1);
    EXPECT_EQ(events_, (std::vector<std::string>{"showStart", "hideStart", "hidden"}));
    EXPECT_FALSE(Group(panel)->blocksRaycasts);
}

TEST_F(UIPanelTest, ATurnRoundGoesOnFromThePoseItHasWithoutAJump) {
    struct Case {
        const char* name;
        bool slide;
        bool firstShow;  // the animation that is turned round
    };
    const Case cases[] = {
        {"scale, hide turned into a show", false, false},
        {"scale, show turned into a hide", false, true},
        {"slide, hide turned into a show", true, false},
        {"slide, show turned into a hide", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIPanel* panel = Make(c.firstShow);
        auto* rt = static_cast<RectTransform*>(panel->transform());
        panel->fade = false;
        panel->scale = !c.slide;
        panel->startScale = 0.0f;
        if (c.slide) panel->SetCustomStartPosition(Vector2(-1000.0f, 0.0f));
        panel->showDuration = 1.0f;
        panel->hideDuration = 1.0f;  // default eases: out-back in, in-quad out
        // How far shown the panel looks: 0 at its start pose, 1 at rest.
        auto pose = [&] { return c.slide ? 1.0f + rt->anchoredPosition().x / 1000.0f : rt->localScale().x; };
        c.firstShow ? panel->Show() : panel->Hide();
        StepFrames(4);  // half way
        const float before = pose();
        c.firstShow ? panel->Hide() : panel->Show();
        EXPECT_NEAR(pose(), before, 1e-4f);
        // From there it heads straight back to the end of the new direction.
        const float end = c.firstShow ? 0.0f : 1.0f;
        float last = before;
        for (int frame = 0; frame < 3; ++frame) {
            Step();
            const float now = pose();
            EXPECT_LT(std::abs(now - end), std::abs(last - end)) << "frame " << frame;
            EXPECT_LE(c.firstShow ? end - now : now - end, 1e-4f) << "frame " << frame;
            last = now;
        }
        Step();  // a hidden panel rests in place, undrawn
        EXPECT_EQ(panel->state(), c.firstShow ? UIPanel::State::Hidden : UIPanel::State::Shown);
    }
}

TEST_F(UIPanelTest, APanelBuiltHiddenIsNeitherDrawnNorHit) {
    UIPanel* panel = nullptr;
    {
        GameObject::HierarchyBuild build;  // the way a template is copied: fields set before Awake
        GameObject* go = GameObject::Create<RectTransform>("DarkScreen");
        panel = go->AddComponent<UIPanel>();
        panel->startHidden = true;
    }
    EXPECT_EQ(panel->state(), UIPanel::State::Hidden);
    EXPECT_FLOAT_EQ(Group(panel)->alpha(), 0.0f);
    EXPECT_FALSE(Group(panel)->blocksRaycasts);
}

TEST_F(UIPanelTest, InstantShowAndHideStillRaiseEveryEventAtOnce) {
    struct Case {
        bool startHidden;
        bool show;
        std::vector<std::string> events;
        float alpha;
    };
    const Case cases[] = {
        {true, true, {"showStart", "shown"}, 1.0f},
        {false, false, {"hideStart", "hidden"}, 0.0f},
    };
    for (const Case& c : cases) {
        UIPanel* panel = Make(c.startHidden);
        c.show ? panel->Show(true) : panel->Hide(true);
        EXPECT_EQ(events_, c.events);
        EXPECT_FLOAT_EQ(Group(panel)->alpha(), c.alpha);
        // A second call in the same state changes nothing.
        c.show ? panel->Show(true) : panel->Hide(true);
        EXPECT_EQ(events_, c.events);
    }
    // An instant call during an animation of the same direction finishes it at once, with the end
    // event only, and nothing more comes later.
    for (bool show : {true, false}) {
        SCOPED_TRACE(show ? "show" : "hide");
        UIPanel* panel = Make(show);
        show ? panel->Show() : panel->Hide();
        Step();
        show ? panel->Show(true) : panel->Hide(true);
        const std::vector<std::string> expected = show ? std::vector<std::string>{"showStart", "shown"}
                                                       : std::vector<std::string>{"hideStart", "hidden"};
        EXPECT_EQ(events_, expected);
        EXPECT_EQ(panel->state(), show ? UIPanel::State::Shown : UIPanel::State::Hidden);
        EXPECT_FLOAT_EQ(Group(panel)->alpha(), show ? 1.0f : 0.0f);
        StepFrames(8);
        EXPECT_EQ(events_, expected);
    }
}

TEST_F(UIPanelTest, SlidesFromACustomStartPositionAndHidesItselfAfterItsDisplayTime) {
    UIPanel* panel = Make();
    auto* rt = static_cast<RectTransform*>(panel->transform());
    rt->SetAnchoredPosition(Vector2(0.0f, 200.0f));
    panel->SetCustomStartPosition(Vector2(-160.0f, 200.0f));
    panel->showEase = Ease::Linear;
    panel->autoHideAfter = 1.0f;
    panel->Show();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, -160.0f);
    StepFrames(2);
    EXPECT_NEAR(rt->anchoredPosition().x, -80.0f, 1e-3f);
    StepFrames(2);
    EXPECT_NEAR(rt->anchoredPosition().x, 0.0f, 1e-3f);
    // Game time stopped: the panel still runs and its display time still counts.
    Time::SetTimeScale(0.0f);
    StepFrames(8);
    EXPECT_EQ(panel->state(), UIPanel::State::Hiding);
    StepFrames(4);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(events_, (std::vector<std::string>{"showStart", "shown", "hideStart", "hidden"}));
    EXPECT_NEAR(rt->anchoredPosition().x, 0.0f, 1e-3f);  // a hidden panel rests in place
}

}  // namespace
}  // namespace engine
