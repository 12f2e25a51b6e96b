/*
 * Declares the state and entry points of a menu with two tabs, one paging through levels and one
 * through articles. Public calls such as Left, Right or CollectingItemClick take plain indices,
 * while worldIndex, firstIndexLevel, firstIndexArticle, ArticleIndex and DetailIndex hold the
 * menu's position between calls. Scene objects are held through engine::Ref. Private const helpers
 * answer questions about levels and articles without changing the menu's own members.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "mScript/Level/SceneType.h"

namespace engine {
// The members below use these types only inside Ref or as pointers, so declarations are enough
// here. Code that calls into one of them has to include its full header.
class Canvas;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
class UIPanel;
struct Sprite;
}  // namespace engine
class AtlantisLevelSelect;
class ProgressionData;

// The Atlantis mode's menu: the level track in five worlds (Playing) and the article collection
// (Collecting). Made at boot and kept across scenes.
class AtlantisMananger : public engine::Component {
  public:
    // A plain static pointer that owns nothing. There may be no menu, so test it before use or go
    // through ShowMenu, which handles that case.
    static AtlantisMananger* Instance;

    engine::Ref<engine::Canvas> _currentCanvas;
    engine::Ref<engine::UIPanel> dark;
    engine::Ref<engine::UIPanel> window;
    engine::Ref<engine::RectTransform> menuBtn;
    engine::Ref<engine::Text> playingText;
    engine::Ref<engine::Text> collectingText;
    engine::Color textColor0{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color textColor1{0.6f, 0.7f, 0.8f, 1.0f};
    engine::Ref<engine::GameObject> playingPanel;
    engine::Ref<engine::GameObject> collectingPanel;
    engine::Ref<engine::RectTransform> playingMenuBtn;
    engine::Ref<engine::Text> playingProcessText;
    // These vectors start empty and are indexed by position, so they must be filled before an
    // index is used on them.
    std::vector<engine::Ref<engine::Image>> playingLevelBtn;
    std::vector<engine::Ref<engine::Image>> playingLevelBtnPearl;
    std::vector<engine::Ref<engine::Text>> playingLevelText;
    // Raw pointers: the vector does not own the sprites, which must outlive their use here.
    std::vector<const engine::Sprite*> playingLevelBtnSpites;
    engine::Ref<engine::Text> playingUnLockText;
    // Number of levels in each world. worldMaxLevel must agree with it, so changing one count
    // means changing that world's maximum and those of all later worlds.
    std::array<int, 5> worldLevels{200, 300, 600, 300, 2000};
    // Running total of worldLevels, giving the last level of each world. For index 2 it is 200 +
    // 300 + 600 = 1100, so that world follows on from level 500.
    std::array<int, 5> worldMaxLevel{200, 500, 1100, 1400, 3400};
    // Index into the two arrays above, so it has to stay within 0 to 4.
    int worldIndex = 0;
    // Starts at 1, unlike firstIndexArticle, which starts at 0 because article 0 is the foreword.
    int firstIndexLevel = 1;
    engine::Ref<AtlantisLevelSelect> atlantisLevelSelect;

    // Collecting tab.
    engine::Ref<engine::Text> completedText;
    engine::Ref<engine::Text> pearlText;
    engine::Ref<engine::RectTransform> detailArrows;
    engine::Ref<engine::Text> detailContent;
    engine::Ref<engine::Text> detailBtnText;
    engine::Ref<engine::RectTransform> itemSelect;
    std::vector<engine::Ref<engine::GameObject>> itemGos;
    std::vector<engine::Ref<engine::GameObject>> itemOpens;
    std::vector<engine::Ref<engine::GameObject>> itemCloses;
    std::vector<engine::Ref<engine::Text>> itemTexts;
    std::vector<engine::Ref<engine::Image>> itemArticles;
    engine::Color textColor2{0.3f, 0.9f, 0.4f, 1.0f};
    engine::Color textColor3{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::GameObject> allJigsaws;
    std::vector<engine::Ref<engine::GameObject>> jigsaws;
    std::vector<engine::Ref<engine::GameObject>> addGos;
    std::vector<engine::Ref<engine::Text>> jigsawTexts;
    std::vector<engine::Ref<engine::Image>> jigsawIms;
    // Article pictures by article number (sprite names); entry 0 is the foreword's.
    std::vector<std::string> articles;
    engine::Ref<engine::ScrollRect> scrollRect;
    int firstIndexArticle = 0;
    int ArticleIndex = 0;
    int DetailIndex = 0;
    std::vector<engine::Ref<engine::RectTransform>> jigsawAnis;
    std::vector<engine::Ref<engine::Image>> jigsawAniIms;
    engine::Ref<engine::GameObject> aniPanel;
    std::vector<engine::Ref<engine::RectTransform>> lights;
    std::vector<engine::Ref<engine::RectTransform>> stars;
    engine::Ref<engine::Transform> scale;
    engine::Ref<engine::Image> articleAniIm;
    std::vector<engine::Vector2> starStarPos;

    void Show();
    void Close();
    void MenuPlayingClick();
    void MenuCollectingClick();
    void PlayingMenu(int index);
    void PlayingShow(int level);
    void PlayingPlay(int index);
    void Left();
    void Lefts();
    void Right();
    void Rights();

    void CollectingShow(int item);
    void CollectingItemClick(int index);
    void ShowDetail(int index);
    void CollectingDetailBtnClick();
    void CollectingDetailjigsawClick(int index);
    void CollectingUpdatePeaelText(int old);
    void CollectingUpdateCompletedText();
    // Static, so it works from p alone and needs no menu object.
    static std::string PearlCountChange(int p);
    void CompoundAni();

    // The picture of an article (0: the foreword); empty when it has none.
    std::string GetArticleSprite(int i) const;
    void HandleSceneChange(SceneType newSceneType);

    // Opens the menu; without one it only logs.
    static void ShowMenu();
    bool shown() const;
    bool collectingActive() const;
    bool compoundRunning() const { return _compoundRunning; }

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine AttachCamera();
    void OpenStartPopup(int entry);
    ProgressionData* Progress() const;
    int Pass(int level) const;
    bool ArticleOpen(int i) const;
    bool ArticleAchieved(int i) const;
    int LastArticle() const;
    void GoToNewestLevel();
    // Hands back two results through count and base, so the caller supplies both variables.
    void Groups(int article, int& count, int& base) const;
    // Read from outside through compoundRunning(), which gives no way to change it.
    bool _compoundRunning = false;
};
