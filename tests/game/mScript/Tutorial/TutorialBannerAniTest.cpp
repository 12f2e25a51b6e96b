/*
 * Drives the tutorial banner through opening, a repeated show and hiding on a hierarchy built by
 * hand. The fixture hides the panel, wires the banner to its mask, strip, text and icon, and runs
 * one frame, so the test starts from a closed banner. The test then samples the widths frame by
 * frame, shows again while the banner is open, and hides it last. The order matters, because the
 * same Show call acts differently on a hidden and on a visible banner.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mScript/Tutorial/TutorialBannerAni.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// The cast is unchecked, so it holds only for objects made with Create<RectTransform>.
RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

class TutorialBannerAniTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* root = GameObject::Create<RectTransform>("Banner", canvas->transform());
        auto* panel = root->AddComponent<engine::UIPanel>();
        // The first Show has to find the panel hidden; on a visible one it would merely replay the
        // text.
        panel->Hide(true);
        banner = root->AddComponent<TutorialBannerAni>();
        banner->PosTransform = Rect(root);
        GameObject* mask = GameObject::Create<RectTransform>("Mask", root->transform());
        banner->mask = Rect(mask);
        banner->takeBg = Rect(GameObject::Create<RectTransform>("Strip", root->transform()));
        banner->text =
            GameObject::Create<RectTransform>("Text", mask->transform())->AddComponent<engine::Text>();
        banner->icon =
            GameObject::Create<RectTransform>("Icon", root->transform())->AddComponent<engine::Image>();
        Step();
    }
    TutorialBannerAni* banner = nullptr;
};

TEST_F(TutorialBannerAniTest, ShowPlacesOpensAndASecondShowOnlyReplaysTheText) {
    // The first two numbers place the banner root, the third is the height of the mask.
    banner->Show("First", {100, 200, 30});
    EXPECT_TRUE(banner->IsShown());
    EXPECT_FLOAT_EQ(banner->PosTransform->anchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(banner->PosTransform->anchoredPosition().y, 200);
    EXPECT_FLOAT_EQ(banner->mask->anchoredPosition().y, 30);
    // No frame has run since Show, so these are the starting values: mask shut, strip already at
    // its floor of 60, icon shrunk to nothing.
    EXPECT_FLOAT_EQ(banner->mask->sizeDelta().x, 0);
    EXPECT_FLOAT_EQ(banner->takeBg->sizeDelta().x, 60);
    EXPECT_FLOAT_EQ(banner->icon->transform()->localScale().x, 0);

    // The mask overshoots its open width with the out-back ease; the strip follows, never below 60.
    float widest = 0, narrowestStrip = 1e9f;
    // Forty frames are 0.625 s. The extremes are kept per frame because the overshoot is gone once
    // the width settles at 830.
    for (int i = 0; i < 40; ++i) {
        Step();
        widest = std::max(widest, banner->mask->sizeDelta().x);
        narrowestStrip = std::min(narrowestStrip, banner->takeBg->sizeDelta().x);
    }
    EXPECT_GT(widest, 830.0f);
    EXPECT_GE(narrowestStrip, 60.0f);
    EXPECT_FLOAT_EQ(banner->mask->sizeDelta().x, 830);
    EXPECT_FLOAT_EQ(banner->takeBg->sizeDelta().x, 830);
    EXPECT_FLOAT_EQ(banner->text->color().a, 1);
    EXPECT_FLOAT_EQ(banner->icon->transform()->localScale().x, 1);

    // Visible: the new text scrolls in again where the banner is; the icon stays.
    banner->Show("Second", {-500, -500, 90});
    // Position and mask height differ from the first call, so a banner placed anew would fail the
    // next two checks.
    EXPECT_EQ(banner->text->text(), "Second");
    EXPECT_FLOAT_EQ(banner->PosTransform->anchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(banner->mask->anchoredPosition().y, 30);
    EXPECT_FLOAT_EQ(banner->mask->sizeDelta().x, 0);
    EXPECT_FLOAT_EQ(banner->text->color().a, 0);
    EXPECT_FLOAT_EQ(banner->icon->transform()->localScale().x, 1);
    Advance(1.0);
    EXPECT_FLOAT_EQ(banner->mask->sizeDelta().x, 830);

    banner->Hide();
    Advance(1.0);
    EXPECT_FALSE(banner->IsShown());
}

}  // namespace
