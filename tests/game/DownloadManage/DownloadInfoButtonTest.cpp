/*
 * Drives the download button and the download windows through waiting, failure, retry and success,
 * and compares their fields and on-screen parts. The button reads its state from the download
 * manager during frames, and a click opens the window that fits that state. The tests script the
 * server's answer, request an island as the priority download and step frames until the button has
 * caught up. The last two tests work on the panel alone, for its button layout and for closing it
 * while the boat is under way.
 */
#include <gtest/gtest.h>

#include "DownloadFixture.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/DownloadManage/DownloadInfoButton.h"
#include "mScript/DownloadManage/DownloadPanel.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/Boat.h"
#include "mScript/Level/SceneTransitor.h"

namespace {

// With the campaign's areas, so the windows can name the awaited island.
class DownloadInfoButtonTest : public DownloadFixture {
  protected:
    void SetUp() override {
        DownloadFixture::SetUp();
        // Created after the base SetUp, which has to start the engine first.
        engine::GameObject::Create("Areas")->AddComponent<AreaInfoManager>();
    }
};

TEST_F(DownloadInfoButtonTest, RingFollowsThePriorityDownload) {
    auto* go = engine::GameObject::Create("UI");
    auto* transitor = go->AddComponent<SceneTransitor>();
    // Not in the launch phase; the panel lays out its windows differently while this is true.
    transitor->IsInit = false;
    auto* panel = go->AddComponent<DownloadPanel>();
    auto* button = go->AddComponent<DownloadInfoButton>();
    auto* m = MakeManager({{"islandinfo2", ResType::IslandInfo, {2}}}, Description({"islandinfo2"}));
    EXPECT_FALSE(button->shown);
    // The manager runs its first frame in the second engine frame, so it is ready only after both.
    Frames(2);

    // Nothing awaited: the done mark and a full ring; a click offers the island.
    Frames(1);
    EXPECT_TRUE(button->logos[0]);
    EXPECT_FLOAT_EQ(button->progressImage, 1.0f);
    button->OnClick();
    EXPECT_TRUE(panel->uiIslandReady.visible);
    panel->IslandReadyLeftClick();

    // Showing the button again clears the old mark and empties the ring before the next download
    // is followed.
    button->Show(true, true);
    EXPECT_FALSE(button->logos[0]);
    EXPECT_FLOAT_EQ(button->progressImage, 0.0f);
    // The failing answer must be in place before the request is made.
    web->Get(Url("islandinfo2"), FakeWeb::Status(500));
    m->CheakRes("islandinfo2", true, 2);
    Frames(6);
    // Stops here if the download has not failed within six frames, 1.5 s, since the checks below
    // depend on it.
    ASSERT_TRUE(m->IsPriorityTaskErro());
    EXPECT_TRUE(button->erro);
    // Index 0 is the done mark and index 1 the error mark; progressSprite 1 is likewise the error
    // ring.
    EXPECT_TRUE(button->logos[1]);
    EXPECT_EQ(button->progressSprite, 1);
    button->OnClick();
    EXPECT_TRUE(panel->uiDownloadFaied.visible);

    // A retry brings the plain ring back and follows the progress.
    web->Get(Url("islandinfo2"), FakeWeb::Never({0.25f}));
    // The failed window's left button retries: it closes that window, opens the progress window
    // and requests the island again, now answered by the new script.
    panel->DownloadFaiedLeftClick();
    EXPECT_FALSE(panel->uiDownloadFaied.visible);
    EXPECT_TRUE(panel->uiDownloading.visible);
    Frames(4);
    EXPECT_FALSE(button->erro);
    EXPECT_FALSE(button->logos[1]);
    EXPECT_EQ(button->progressSprite, 0);
    // The scripted download stays at a quarter, so the ring and the window must both show 0.25.
    EXPECT_FLOAT_EQ(button->progressImage, 0.25f);
    EXPECT_FLOAT_EQ(panel->downloadingProgress, 0.25f);
}

// The button the boot bundle makes: what it shows follows the fields.
TEST_F(DownloadInfoButtonTest, TheMapButtonOnScreenShowsTheRingAndItsMarks) {
    // Uses the game's own boot bundle, so a renamed or missing child in the real template fails
    // here.
    auto bundle = engine::AssetBundle::LoadFromFile(std::string(VI_DATA_DIR) + "/StreamingAssets/bootloader");
    ASSERT_TRUE(bundle);
    engine::GameObject* root = engine::Templates::Instantiate("downloadinfobutton");
    // The template has been instantiated by now, and passing false leaves what was made from the
    // bundle usable.
    bundle->Unload(false);
    ASSERT_NE(root, nullptr);
    auto* button = root->GetComponent<DownloadInfoButton>();
    using engine::TemplateLibrary;
    auto* body = TemplateLibrary::Find<engine::GameObject>(root, "Button");
    auto* ring = TemplateLibrary::Find<engine::Image>(root, "Button/Ring");
    auto* done = TemplateLibrary::Find<engine::GameObject>(root, "Button/Done");
    auto* error = TemplateLibrary::Find<engine::GameObject>(root, "Button/Error");
    // All five pointers are used below without further checks, so the test ends here if one is
    // missing.
    ASSERT_TRUE(button && body && ring && done && error);
    // The button's body stays hidden until Show is called.
    EXPECT_FALSE(body->activeSelf());
    button->Show(true, true);
    EXPECT_TRUE(body->activeSelf());

    // Nothing awaited: the done mark on a full ring.
    Frames(1);
    EXPECT_TRUE(done->activeSelf());
    EXPECT_FALSE(error->activeSelf());
    EXPECT_EQ(ring->sprite()->name, "DownloadRing");
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1.0f);

    // A stopped download: the error ring and mark; the fill stays.
    button->Show(true, true);
    EXPECT_FALSE(done->activeSelf());
    // The manager appears only now, so the earlier part of the test ran without any download to
    // follow.
    auto* m = MakeManager({{"islandinfo2", ResType::IslandInfo, {2}}}, Description({"islandinfo2"}));
    web->Get(Url("islandinfo2"), FakeWeb::Status(500));
    m->CheakRes("islandinfo2", true, 2);
    Frames(6);
    ASSERT_TRUE(button->erro);
    EXPECT_EQ(ring->sprite()->name, "DownloadRingError");
    EXPECT_TRUE(error->activeSelf());
    // The image is compared with the field and not with a number, since the failure leaves the
    // fill where it was.
    EXPECT_FLOAT_EQ(ring->fillAmount(), button->progressImage);
    button->Show(false, false);
    EXPECT_FALSE(body->activeSelf());
}

TEST_F(DownloadInfoButtonTest, WindowLayoutsByCase) {
    auto* go = engine::GameObject::Create("UI");
    auto* transitor = go->AddComponent<SceneTransitor>();
    auto* panel = go->AddComponent<DownloadPanel>();
    // No resources and no description: the layouts need only priorityIndex, which each case sets
    // by hand.
    auto* m = MakeManager({}, "");
    Frames(1);
    using V = engine::Vector2;
    struct Case {
        const char* what;
        bool launch;
        int awaited;
        // The first three positions belong to the progress window and the last three to the failed
        // window. A pair of buttons sits at x -205 and 205, a single one at 0, and Off stands for
        // a button that is not offered.
        V left, right, title, failLeft, failRight, failClose;
        // False means that the failed window shows the plain text about the internet connection;
        // true means some other text.
        bool content;
    };
    // Makes area 1 the current one, so awaiting 1 is the current area case and awaiting 4 is
    // another area.
    progress->SetCurrentAreaIndex(1);
    const Case cases[] = {
        {"launch",
         true,
         4,
         DownloadPanel::Off,
         {0, -220},
         {0, 150},
         {-205, -270},
         {205, -270},
         DownloadPanel::Off,
         true},
        {"current area",
         false,
         1,
         {0, -220},
         DownloadPanel::Off,
         {0, 75},
         {0, -270},
         DownloadPanel::Off,
         {530, 280},
         false},
        {"another area",
         false,
         4,
         {-205, -220},
         {205, -220},
         {0, 150},
         {-205, -270},
         {205, -270},
         {530, 280},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Launch is decided by this flag, not by the awaited area: the first and third cases both
        // await 4 and still differ in their buttons.
        transitor->IsInit = c.launch;
        m->priorityIndex = c.awaited;
        panel->ShowDownLoading(true, false);
        panel->ShowDownloadFaied(true, false);
        EXPECT_EQ(panel->downloadingLeftButton, c.left);
        EXPECT_EQ(panel->downloadingRightButton, c.right);
        EXPECT_EQ(panel->downloadingTitle, c.title);
        EXPECT_EQ(panel->downloadFaiedLeftButton, c.failLeft);
        EXPECT_EQ(panel->downloadFaiedRightButton, c.failRight);
        EXPECT_EQ(panel->downloadFaiedCloseButton, c.failClose);
        // Both sides are truth values, so the text must match exactly when content is false and
        // must differ when it is true.
        EXPECT_EQ(panel->isdownloadFaiedContent == "Please check your internet connection and try again.",
                  !c.content);
    }
}

TEST_F(DownloadInfoButtonTest, ClosingWhileSailingRestoresTheBoat) {
    auto* go = engine::GameObject::Create("UI");
    auto* transitor = go->AddComponent<SceneTransitor>();
    transitor->IsInit = false;
    auto* panel = go->AddComponent<DownloadPanel>();
    // The island carries both the area and the boat, so it counts as being on screen when the
    // window closes.
    auto* island = engine::GameObject::Create("Island");
    island->AddComponent<AreaManager>();
    auto* boat = island->AddComponent<Boat>();
    Frames(1);
    // The boat has just left for an island that is not on the device.
    transitor->FromBoat = true;
    panel->ShowDownLoading(true, true);
    // Leaving the window cancels the trip: FromBoat is cleared and the boat is restored exactly
    // once.
    panel->DownLoadingLeftClick();
    EXPECT_FALSE(panel->uiDownloading.visible);
    EXPECT_FALSE(transitor->FromBoat);
    EXPECT_EQ(boat->RestoreCount(), 1);
    // With the island on screen no scene is loaded.
    EXPECT_FALSE(transitor->LoadingScene());
}

}  // namespace
