/*
 * Drives small scene components with stepped frames and compares what they leave on panels,
 * renderers and labels with fixed values. The tests share a pattern: objects are made, public
 * fields are set, then Step or Advance runs the engine, since several of these components act in a
 * frame and not when they are added. Panels come from one helper that fixes before their first
 * enable whether they start hidden. Keys, time scale, vsync and screen size go through the
 * engine's static functions and are set before the frames that read them.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "mScript/AndroidButtonManager.h"
#include "mScript/ChangeScrollRect.h"
#include "mScript/ChangeSortingLayer.h"
#include "mScript/DontDestroy.h"
#include "mScript/FpsReporter.h"
#include "mScript/ShowFPS.h"
#include "mScript/TAnimateOnEnable.h"
#include "platform/AppWindow.h"
#include "tests/support/Harness.h"

using engine::GameObject;
using engine::RectTransform;
using engine::UIPanel;

namespace {

UIPanel* Panel(const char* name, bool hidden) {
    // The build scope holds back enabling until it is destroyed on return, so startHidden is
    // already set when the panel first wakes.
    GameObject::HierarchyBuild build;
    GameObject* go = GameObject::Create<RectTransform>(name);
    go->AddComponent<engine::Image>();
    auto* panel = go->AddComponent<UIPanel>();
    panel->startHidden = hidden;
    return panel;
}

}  // namespace

class SceneToolsTest : public engine::test::EngineTest {};

TEST_F(SceneToolsTest, BackKeyOpensTheQuitWindowAndConfirmGoesToTheBackground) {
    int minimised = 0;
    platform::AppWindow::SetMinimiser([&] { ++minimised; });
    UIPanel* quit = Panel("QuitGameElement", true);
    UIPanel* dark = Panel("DarkScreen", true);
    auto* manager = GameObject::Create("AndroidButtonManager")->AddComponent<AndroidButtonManager>();
    manager->QuitGameElement = quit;
    manager->DarkScreen = dark;
    Step();
    EXPECT_EQ(manager->gameObject()->sceneHandle(), engine::SceneManager::dontDestroyOnLoadHandle());

    engine::Input::SimulateKeyPress(engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(quit->state(), UIPanel::State::Showing);
    EXPECT_EQ(dark->state(), UIPanel::State::Showing);
    // One second is enough for the show animation to end, which moves the state from Showing to
    // Shown.
    Advance(1.0);
    EXPECT_EQ(quit->state(), UIPanel::State::Shown);

    manager->CloseWindow();
    EXPECT_EQ(quit->state(), UIPanel::State::Hiding);
    EXPECT_EQ(dark->state(), UIPanel::State::Hiding);
    Advance(1.0);
    engine::Input::SimulateKeyPress(engine::KeyCode::Escape);  // again and again
    Step();
    EXPECT_TRUE(quit->IsVisible());

    // Unlike CloseWindow, which leaves both panels Hiding while they animate, QuitToHome has them
    // Hidden at once and asks the window to minimise exactly once.
    manager->QuitToHome();
    EXPECT_EQ(quit->state(), UIPanel::State::Hidden);
    EXPECT_EQ(dark->state(), UIPanel::State::Hidden);
    EXPECT_EQ(minimised, 1);
    // The game goes on behind the window: coming back shows no quit window.
    Step();
    EXPECT_FALSE(quit->IsVisible());
}

TEST_F(SceneToolsTest, ShowFpsLabelFitsTheScreenAndMeasuresRealTime) {
    engine::Screen::SetResolution(3413, 1920);
    auto* fps = GameObject::Create("FPS")->AddComponent<ShowFPS>();
    Step();
    EXPECT_EQ(fps->rect.height, 38.0f);
    EXPECT_EQ(fps->rect.width, 3413.0f);
    EXPECT_EQ(fps->style.fontSize, 38);
    EXPECT_EQ(fps->style.color.g, 235.0f / 255.0f);
    // Frames last 1/64 s, so the true rate is 64; the tolerance of 2.5 accepts readings from 61.5
    // to 66.5.
    Advance(1.1);
    EXPECT_NEAR(fps->f_Fps, 64.0f, 2.5f);
    EXPECT_TRUE(std::regex_match(fps->LabelText(), std::regex(R"(FPS:\d+\.\d\d)"))) << fps->LabelText();
}

TEST_F(SceneToolsTest, FpsReporterCountsFramesPerSecondOfGameTime) {
    // The label prints the vsync count, so it is fixed at 0 before the whole text is compared.
    engine::QualitySettings::SetVSyncCount(0);
    auto* reporter = GameObject::Create("Reporter")->AddComponent<FpsReporter>();
    Advance(2.05);  // the second report: a full second of 1/64 s frames
    EXPECT_EQ(reporter->fps, 64.0f);
    EXPECT_EQ(reporter->LabelText(), "fps: 64 Vsync count 0");
    // Paused game time holds the report.
    engine::Time::SetTimeScale(0.0f);
    Advance(2.0);
    EXPECT_EQ(reporter->fps, 64.0f);
    // Frames are still counted while game time stands still: two seconds of 1/64 s frames add
    // about 128, and no report comes to clear them.
    EXPECT_GT(reporter->frameCount, 100.0f);
}

TEST_F(SceneToolsTest, StartPositionSortingLayerAndKeptObjects) {
    GameObject* view = GameObject::Create<RectTransform>("View");
    static_cast<RectTransform*>(view->transform())->SetSizeDelta({400, 100});
    GameObject* content = GameObject::Create<RectTransform>("Content", view->transform());
    // A content 1600 wide in a view 400 wide leaves 1200 units to scroll, so a position of 0.75
    // means an offset of 900.
    static_cast<RectTransform*>(content->transform())->SetSizeDelta({1600, 100});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(static_cast<RectTransform*>(content->transform()));
    scroll->vertical = false;
    auto* start = view->AddComponent<ChangeScrollRect>();
    start->scrollRect = scroll;
    start->horizontalPosition = 0.75f;

    GameObject* sprite = GameObject::Create("Sprite");
    auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
    sprite->AddComponent<ChangeSortingLayer>()->NewSortingLayer = "Foreground";

    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<DontDestroy>();
    // Checked before any Step: the object is moved as soon as the component is added.
    EXPECT_EQ(kept->sceneHandle(), engine::SceneManager::dontDestroyOnLoadHandle());

    // The layer is still Default because the component applies its value in a frame, which is also
    // why NewSortingLayer can be set after AddComponent.
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    Step();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-4f);
    EXPECT_EQ(renderer->sortingLayerName(), "Foreground");
}

TEST_F(SceneToolsTest, EachEnableRunsTheActionThenShowsThePanel) {
    UIPanel* panel = Panel("Element", true);
    GameObject* holder = nullptr;
    TAnimateOnEnable* tool = nullptr;
    int actions = 0;
    bool hiddenWhenActionRan = false;
    {
        // Enabling waits until this scope closes. The panel and the action are therefore in place
        // for the first enable, and the action has run once right after the block, without a Step.
        GameObject::HierarchyBuild build;
        holder = GameObject::Create("Holder");
        tool = holder->AddComponent<TAnimateOnEnable>();
        tool->ElementToAnimate = panel;
        tool->OnEnableAction = [&] {
            ++actions;
            // Visibility is noted inside the action to prove the order: the panel must still be
            // hidden when the action runs.
            hiddenWhenActionRan = !panel->IsVisible();
        };
    }
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(hiddenWhenActionRan);
    EXPECT_EQ(panel->state(), UIPanel::State::Showing);

    // The panel is hidden again first, so Showing at the end can come only from the second enable.
    panel->Hide(true);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(panel->state(), UIPanel::State::Showing);
}
