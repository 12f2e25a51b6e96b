/*
 * Drives the settings UI through its panel, quit window and menu portrait, then checks what
 * reached the player status, the audio mixer and the widgets. The shared fixture supplies the
 * accessors and the helpers that open the panel, enter a level, restart and pass time. Tests act
 * through a method or a widget event and read the result back. Frames matter: a panel made for the
 * first time is shown a frame later, so the steps between a call and its check are part of the
 * behaviour under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/template/TemplateLibrary.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/UI/Settings/PortraitUI.h"
#include "tests/game/mScript/UI/Settings/SettingsFixture.h"

namespace {

class PlayerSettingsUITest : public SettingsTest {
  protected:
    // Starting at 1 keeps a lookup that writes nothing from passing, since the tests expect 0 or
    // -80.
    static float Mixer(const char* parameter) {
        float value = 1;
        AudioManager::Instance()->MasterMixer->GetFloat(parameter, value);
        return value;
    }
    // "open" and "close" as the dark-screen events come.
    void Listen() {
        // Events count from this call on, so it has to run before the panel opens if the first
        // "open" is to be recorded.
        Settings().OnDarkScreenOpen.Add(Settings().gameObject(), [this] { events.push_back("open"); });
        Settings().OnDarkScreenClose.Add(Settings().gameObject(), [this] { events.push_back("close"); });
    }
    std::vector<std::string> events;
};

TEST_F(PlayerSettingsUITest, StoredSwitchesApplyAtStartAndTheToggledOnesSurviveARestartWithTheName) {
    EXPECT_EQ(Mixer("MusicVolume"), 0.0f);
    OpenPanel();
    PlayerSettingsUI& ui = Settings();
    ASSERT_TRUE(Visible(ui.PlayerSettinsPanel));
    EXPECT_FALSE(Active(ui.MusicOffImage.get()));
    ui.ToggleMusic();
    EXPECT_FALSE(Status().MusicVolumeOn);
    EXPECT_TRUE(Status().SFXVolumeOn);
    EXPECT_EQ(Mixer("MusicVolume"), -80.0f);
    EXPECT_TRUE(Active(ui.MusicOffImage.get()));
    ui.UserNameInput->SetText("Maris");
    ui.UserNameInput->onEndEdit.Invoke("Maris");
    EXPECT_EQ(Status().UserName, "Maris");

    Restart();
    // "ui" was bound before the restart, so the checks from here on fetch Settings() again.
    EXPECT_FALSE(Status().MusicVolumeOn);
    EXPECT_EQ(Status().UserName, "Maris");
    // Applied at the first frame, and the mark shows the first time the panel opens.
    EXPECT_EQ(Mixer("MusicVolume"), -80.0f);
    EXPECT_EQ(Mixer("SFXVolume"), 0.0f);
    OpenPanel();
    EXPECT_TRUE(Active(Settings().MusicOffImage.get()));
    EXPECT_FALSE(Active(Settings().AudioOffImage.get()));
    EXPECT_EQ(Settings().UserNameInput->text(), "Maris");
}

TEST_F(PlayerSettingsUITest, TheNameIsCappedPlainTextWithoutControlCharacters) {
    // The limit is 20 characters, not bytes: the last entry keeps 7 + 1 + 6 + 1 + 5 letters and
    // spaces, Greek and accented ones counting as one each. Tags are cut like other text, and
    // control characters vanish without a space in their place. The space after \x07 ends the
    // escape, which would otherwise swallow the "be" of "bell".
    const struct {
        std::string entered;
        std::string kept;
    } cases[] = {
        {"Maris", "Maris"},
        {"An island name far too long to keep", "An island name far t"},
        {"Tab\there\nand\x07 bell", "Tabhereand bell"},
        {"<color=red>Red</color>", "<color=red>Red</colo"},
        {"Ünïcödé Länder Ωμέγα 海岛玩家", "Ünïcödé Länder Ωμέγα"},
    };
    OpenPanel();
    engine::InputField* input = Settings().UserNameInput.get();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->characterLimit, 20);
    EXPECT_FALSE(input->textComponent()->supportRichText());
    for (const auto& c : cases) {
        input->SetText(c.entered);
        Settings().SaveUserName();
        EXPECT_EQ(Status().UserName, c.kept) << c.entered;
        EXPECT_EQ(input->text(), c.kept) << c.entered;
    }
    // A name read from a save is cleaned the same way before it is shown.
    Status().UserName = "Line\nbreak and a name of thirty";
    // Reopening refills the field from the status. The line break goes before the cut: 20
    // characters of the raw name would end at "nam", while the cleaned one still has room for
    // "name".
    Settings().Close(false);
    OpenPanel();
    EXPECT_EQ(input->text(), "Linebreak and a name");
}

TEST_F(PlayerSettingsUITest, ThePanelIsMadeOnceAndLaterOpeningsFillItAtOnce) {
    Status().TotalStars = 42;
    Status().CurrentFinishedLevelIndex = 17;
    Status().CurrentFinishedLevelName = "Palm Atoll";
    Settings().Show(true);
    // Made now, shown one frame later.
    ASSERT_TRUE(Settings().PlayerSettinsPanel);
    EXPECT_FALSE(Visible(Settings().PlayerSettinsPanel));
    Step();
    EXPECT_TRUE(Visible(Settings().PlayerSettinsPanel));
    EXPECT_EQ(Settings().TotalStarText->text(), "42");
    EXPECT_EQ(Settings().LevelText->text(), "17");
    EXPECT_EQ(Settings().IslandName->text(), "Palm Atoll");
    // Kept as an address to show that the second Show reuses this very panel.
    engine::UIPanel* made = Settings().PlayerSettinsPanel.get();
    Settings().Close(true);
    Advance(0.5);
    Status().TotalStars = 43;
    Settings().Show(true);
    EXPECT_EQ(Settings().PlayerSettinsPanel.get(), made);
    // No frame passes after this Show, unlike the first one, as the panel already exists.
    EXPECT_TRUE(Visible(Settings().PlayerSettinsPanel));
    EXPECT_EQ(Settings().TotalStarText->text(), "43");
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<engine::InputField>().size(), 1u);
}

TEST_F(PlayerSettingsUITest, TheGiveUpButtonWorksOnlyInsideALevelUntilItEnds) {
    OpenPanel();
    engine::Button* quit = Settings().QuitButton.get();
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(quit->interactable());
    EXPECT_TRUE(Active(Settings().QuitDisalbeImage.get()));
    Settings().Close(false);
    EnterLevel();
    // The panel is closed here, so the button must follow the level even while hidden.
    EXPECT_TRUE(quit->interactable());
    EXPECT_FALSE(Active(Settings().QuitDisalbeImage.get()));
    EXPECT_EQ(Settings().QuitText->color(), engine::Color::white());
    // The level ends without a scene change.
    Settings().ToggleQuitButton(false);
    EXPECT_FALSE(quit->interactable());
    EXPECT_EQ(Settings().QuitText->color(), Settings().QuitDisableColor);
    LeaveLevel();
    EXPECT_FALSE(quit->interactable());
}

TEST_F(PlayerSettingsUITest, AButtonStateSetBeforeThePanelExistsIsTheOneItStartsWith) {
    EnterLevel();
    // With no panel yet there is no button to switch, so the state has to be remembered and
    // applied when the panel is made.
    ASSERT_FALSE(Settings().PlayerSettinsPanel);
    OpenPanel();
    EXPECT_TRUE(Settings().QuitButton->interactable());
}

TEST_F(PlayerSettingsUITest, TheQuitWindowGivesTheLevelUpAndEveryWindowRaisesItsDarkScreenEvents) {
    EnterLevel();
    int quits = 0;
    Transitor().OnQuit.Add(Settings().gameObject(), [&] { ++quits; });
    Listen();
    OpenPanel();
    Settings().ShowQuitWindow();
    Advance(0.5);
    ASSERT_TRUE(Visible(Settings().QuitWindow));
    EXPECT_FALSE(Visible(Settings().PlayerSettinsPanel));
    EXPECT_TRUE(Visible(Settings().DarkScreen));
    auto* no =
        engine::TemplateLibrary::Find<engine::Button>(Settings().QuitWindow->gameObject(), "BG/ExitButton");
    auto* yes =
        engine::TemplateLibrary::Find<engine::Button>(Settings().QuitWindow->gameObject(), "BG/YesButton");
    ASSERT_TRUE(no && yes);
    no->Invoke();
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(Visible(Settings().DarkScreen));
    OpenPanel();
    Settings().ShowQuitWindow();
    EXPECT_TRUE(Visible(Settings().QuitWindow));  // kept: shown at once
    yes->Invoke();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(Visible(Settings().QuitWindow));

    // The portrait picker closes the panel's dark screen: what the panel paused goes on.
    OpenPanel();
    Settings().ClickPortrait();
    Advance(0.6);
    ASSERT_TRUE(Settings().PortraitWindow);
    EXPECT_FALSE(Visible(Settings().PlayerSettinsPanel));
    Settings().PortraitWindow->Hide();
    // Three openings of the panel give three pairs. Passing from the panel to the quit window adds
    // no event, and hiding the picker adds none after the panel's own "close".
    EXPECT_EQ(events, (std::vector<std::string>{"open", "close", "open", "close", "open", "close"}));
}

TEST_F(PlayerSettingsUITest, OnTheMapTheFirstTapFlagIsClearedAndInALevelItIsKept) {
    EnterLevel();
    // Set once for both halves, because the opening inside the level leaves it true.
    Status().NewUserFristClick = true;
    OpenPanel();
    EXPECT_TRUE(Status().NewUserFristClick);
    Settings().Close(false);
    LeaveLevel();
    OpenPanel();
    EXPECT_FALSE(Status().NewUserFristClick);
}

TEST_F(PlayerSettingsUITest, TheMenuPortraitFollowsTheSceneOnceItHasACameraAndTheSwitcherIsReady) {
    // The island's own camera goes: the routine must wait for the next one.
    for (engine::Camera* old : engine::GameObject::FindObjectsOfType<engine::Camera>())
        engine::GameObject::Destroy(old->gameObject());
    // Destroyed objects go with the frame, so the step must come before the check for no camera.
    Step();
    ASSERT_EQ(engine::Camera::main(), nullptr);
    Status().CurrentPortraitName = "53";
    Status().needHat = true;
    Settings().HandleSceneChange(SceneType::AreaType);
    StepFrames(3);
    EXPECT_EQ(Settings().UserPortrait1->sprite()->name, "1");
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // A camera alone is not enough: while IsInit is true the routine keeps waiting.
    Transitor().IsInit = true;
    StepFrames(3);
    EXPECT_EQ(Settings().UserPortrait1->sprite()->name, "1");
    Transitor().IsInit = false;
    // Once IsInit is cleared the change takes two frames, so "1" is still right after the first
    // and "53" after the second.
    Step();
    EXPECT_EQ(Settings().UserPortrait1->sprite()->name, "1");
    Step();
    // No social photo: the atlas picture named "53".
    EXPECT_EQ(Settings().UserPortrait1->sprite()->name, "53");
    EXPECT_TRUE(Active(Settings().Hat1.get()));
    EXPECT_EQ(Settings()._currentCanvas->worldCamera(), camera);
}

TEST_F(PlayerSettingsUITest, ASecondSettingsUIGoesAndTheFirstStaysInCharge) {
    PlayerSettingsUI* first = &Settings();
    engine::GameObject* second = engine::Templates::Instantiate("PlayerSettingsUI");
    // The frame gives the newcomer time to log its warning and remove itself, leaving the first as
    // Instance.
    Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Duplicate PlayerSettingsUI"));
    EXPECT_EQ(PlayerSettingsUI::Instance, first);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<PlayerSettingsUI>().size(), 1u);
    engine::GameObject::Destroy(second);
}

}  // namespace
