/*
 * Drives the two tabs of the Atlantis menu from the saved progress. On the playing tab PlayingMenu
 * chooses a world, PlayingShow lays out a page of ten levels, and a press goes through
 * OpenStartPopup. On the collecting tab CollectingShow lays out a page of five articles,
 * CollectingItemClick picks one, and ShowDetail sets the text that CollectingDetailBtnClick acts
 * on. The page starts and chosen indexes kept in the object tie these calls together, so a page
 * must be shown before its buttons are used. The menu outlives scenes and takes up the new camera
 * after a change.
 */
#include "mScript/Atlantis/AtlantisMananger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/Atlantis/AtlantisLevelSelect.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"

AtlantisMananger* AtlantisMananger::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { AtlantisMananger::ResetStatics(); }};

// One id for the endless pearl pulse, so a single Kill stops it whatever button it runs on.
constexpr const char* kPearlTween = "playingLevelBtnPearl";
// Article numbers above this one belong to islands whose collection is not made yet.
constexpr int kLastCollectedIsland = 28;
// The article list always reaches article 93.
constexpr std::size_t kArticleEntries = 94;
// The level numbers named in the unlock text of worlds 1 and 2.
constexpr int kClosedWorldLevels[] = {225, 550, 1125, 1450};

// Gives null for an index outside the list as well as for an empty slot, so the loops below may
// run over fixed counts even when the lists hold fewer entries.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
template <class C>
void SetActive(C* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
std::string Tr(const char* term) {
    return engine::Localization::Get(term);
}
}  // namespace

void AtlantisMananger::ResetStatics() {
    Instance = nullptr;
}

void AtlantisMananger::Awake() {
    // A second menu simply takes over.
    Instance = this;
    if (!_currentCanvas) _currentCanvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    // The menu survives scene loads while the scene's camera does not, so AttachCamera has to
    // supply the next one.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    starStarPos.clear();
    // Each star's place is reduced to a direction of length 1, for example (3, 4) to (0.6, 0.8),
    // which CompoundAni stretches into a flight path. An empty or centred star gets a zero vector,
    // which avoids a division by zero and keeps the indexes in step with stars.
    for (const auto& star : stars) {
        engine::Vector2 p = star ? star->anchoredPosition() : engine::Vector2{};
        const float length = std::sqrt(p.x * p.x + p.y * p.y);
        starStarPos.push_back(length <= 1e-5f ? engine::Vector2{}
                                              : engine::Vector2{p.x / length, p.y / length});
    }
}

void AtlantisMananger::OnDestroy() {
    // A newer menu may already hold Instance, and the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void AtlantisMananger::Start() {
    if (SceneTransitor* t = SceneTransitor::Instance())
        t->OnSceneTransition.Add(this, &AtlantisMananger::HandleSceneChange);
    if (articles.size() < kArticleEntries) articles.resize(kArticleEntries);
}

void AtlantisMananger::HandleSceneChange(SceneType newSceneType) {
    (void)newSceneType;
    StartRoutine(AttachCamera());
}

// Polls once a frame until a main camera exists and the transitor, if there is one, no longer
// reports IsInit; only then is the canvas tied to the camera.
engine::Routine AtlantisMananger::AttachCamera() {
    while (true) {
        const SceneTransitor* t = SceneTransitor::Instance();
        if (engine::Camera::main() != nullptr && (t == nullptr || !t->IsInit)) break;
        co_await engine::Wait::Frame();
    }
    if (_currentCanvas) _currentCanvas->SetWorldCamera(engine::Camera::main());
    // The old start popup went with its scene.
    if (!atlantisLevelSelect && DUtility::DResourceManager::Instance)
        atlantisLevelSelect =
            engine::Ref<AtlantisLevelSelect>(DUtility::DResourceManager::Instance->GetAtlantisLevelSelect());
}

// Null until the saved data exists. The pointer leads into that data, so it is fetched anew on
// each use rather than kept.
ProgressionData* AtlantisMananger::Progress() const {
    PersistentData* data = PersistentData::Instance();
    return data ? &data->playerProgresionData : nullptr;
}

// Levels count from 1 here. Anything outside the saved list, or no data, reads as 0, not passed,
// so callers need no range check.
int AtlantisMananger::Pass(int level) const {
    const ProgressionData* p = Progress();
    if (p == nullptr || level < 1 || level > static_cast<int>(p->atlantisLevelProgress.size())) return 0;
    return p->GetAtlantisLevelPass(level);
}

// The foreword is open even without saved data; articles past kLastCollectedIsland stay closed
// however far the player has come.
bool AtlantisMananger::ArticleOpen(int i) const {
    const ProgressionData* p = Progress();
    if (i == 0) return true;
    return p != nullptr && i <= kLastCollectedIsland && i <= p->GetAtlantisArticleMaxShowIndex();
}

bool AtlantisMananger::ArticleAchieved(int i) const {
    // The foreword has no flag: it counts as achieved (the flags start with article 1).
    if (i == 0) return true;
    const ProgressionData* p = Progress();
    return p != nullptr && i >= 1 && i <= p->GetAtlantisArticleMaxIndex() && p->GetAtlantisArticleAchieve(i);
}

// Highest article number the list shows; 0 without data leaves the foreword alone.
int AtlantisMananger::LastArticle() const {
    const ProgressionData* p = Progress();
    return p ? p->GetAtlantisArticleMaxIndex() : 0;
}

bool AtlantisMananger::shown() const {
    return window && window->IsVisible();
}

bool AtlantisMananger::collectingActive() const {
    return collectingPanel && collectingPanel->activeSelf();
}

void AtlantisMananger::ShowMenu() {
    if (Instance != nullptr) {
        Instance->Show();
        return;
    }
    engine::Log::Info("Atlantis menu");
}

void AtlantisMananger::Show() {
    MenuPlayingClick();
    if (dark) dark->Show();
    if (window) window->Show();
}

void AtlantisMananger::Close() {
    // The pearl pulse has no end of its own and would go on behind the hidden window.
    engine::Tween::Kill(kPearlTween);
    if (dark) dark->Hide();
    if (window) window->Hide();
}

std::string AtlantisMananger::GetArticleSprite(int i) const {
    if (i < 0 || i >= static_cast<int>(articles.size())) return {};
    return articles[static_cast<std::size_t>(i)];
}

// ---- Playing tab ----

void AtlantisMananger::MenuPlayingClick() {
    if (playingText) playingText->SetColor(textColor0);
    if (collectingText) collectingText->SetColor(textColor1);
    if (menuBtn && playingText) menuBtn->SetPosition(playingText->transform()->position());
    SetActive(playingPanel.get(), true);
    SetActive(collectingPanel.get(), false);
    const ProgressionData* p = Progress();
    // World 4 is the answer when worlds 0 to 3 have no level left to pass, and also when there is
    // no saved data.
    int w = 4;
    for (int k = 0; k <= 3 && p; ++k) {
        if (p->GetAtlantisLevelFirstUnPass(k) > 0) {
            w = k;
            break;
        }
    }
    PlayingMenu(w);
}

void AtlantisMananger::PlayingMenu(int index) {
    if (index < 0 || index > 4) return;
    worldIndex = index;
    if (playingMenuBtn) {
        engine::Vector2 at = playingMenuBtn->anchoredPosition();
        // Worlds 0, 2 and 4 put the marker at -600, 0 and 600.
        at.x = static_cast<float>(index * 300 - 600);
        playingMenuBtn->SetAnchoredPosition(at);
    }
    const ProgressionData* p = Progress();
    if (playingProcessText)
        playingProcessText->SetText(Tr("COMPLETED") + " " +
                                    std::to_string(p ? p->GetAtlantisLevelPassCount(index) : 0) + "/" +
                                    std::to_string(worldLevels[static_cast<std::size_t>(index)]));
    PlayingShow(p ? p->GetAtlantisLevelFirstUnPass(index) : -1);
}

// Shows the page of ten that holds the given level, or for -1 the page of the furthest level on
// show. The old pulse is stopped first, as its pearl may not belong to the new page.
void AtlantisMananger::PlayingShow(int level) {
    engine::Tween::Kill(kPearlTween);
    const ProgressionData* p = Progress();
    const std::size_t w = static_cast<std::size_t>(worldIndex);
    const int limit = std::min(p ? p->GetAtlantisLevelMaxShowLevel() : 0, worldMaxLevel[w]);
    // World 0 is open at all times, worlds 3 and 4 never. Worlds 1 and 2 open once the furthest
    // level on show passes the last level of the world before.
    const bool closed = worldIndex >= 1 && (worldIndex > 2 || limit <= worldMaxLevel[w - 1]);
    if (closed) {
        for (int i = 0; i < 10; ++i)
            SetActive(At(playingLevelBtn, i), false);
        if (playingUnLockText) {
            playingUnLockText->SetText(worldIndex <= 2
                                           ? engine::Text::Format(Tr("Pass level {0} to unlock this space"),
                                                                  kClosedWorldLevels[w - 1])
                                           : Tr("Space is being created!"));
            playingUnLockText->SetEnabled(true);
        }
        return;
    }
    if (playingUnLockText) playingUnLockText->SetEnabled(false);
    const int worldFirst = worldIndex == 0 ? 1 : worldMaxLevel[w - 1] + 1;
    // The max keeps a limit of 0, as without saved data, from giving a level below the world's
    // first; the test against limit then hides the buttons.
    if (level == -1 || level > limit) level = std::max(limit, worldFirst);
    // Integer division finds the page: 30 gives 29 / 10 * 10 + 1 = 21, and 31 gives 31. Pages are
    // cut over the running level number, not from the world's first level.
    firstIndexLevel = (level - 1) / 10 * 10 + 1;
    bool currentShown = false;
    for (int i = 0; i < 10; ++i) {
        const int n = firstIndexLevel + i;
        engine::Image* button = At(playingLevelBtn, i);
        engine::Image* pearl = At(playingLevelBtnPearl, i);
        if (n > limit) {
            SetActive(button, false);
            continue;
        }
        SetActive(button, true);
        if (engine::Text* label = At(playingLevelText, i)) label->SetText(std::to_string(n));
        // The pass value, held to 0 to 2, is also the sprite index. Sprite 3 and the pearl go to
        // the first level on the page not yet passed, and later ones fall back to sprite 0.
        const int pass = std::clamp(Pass(n), 0, 2);
        const bool current = pass == 0 && !currentShown;
        const std::size_t look = current ? 3 : static_cast<std::size_t>(pass);
        if (button && look < playingLevelBtnSpites.size()) button->SetSprite(playingLevelBtnSpites[look]);
        if (!pearl) continue;
        SetActive(pearl, current);
        if (current) {
            currentShown = true;
            // A killed fade leaves the alpha wherever it stopped, so it goes back to 1 before the
            // next pulse toward 0.5.
            engine::Color c = pearl->color();
            c.a = 1.0f;
            pearl->SetColor(c);
            engine::UITween::Fade(pearl, 0.5f, 1.0f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetId(kPearlTween)
                .SetTarget(pearl);
        }
    }
}

void AtlantisMananger::PlayingPlay(int index) {
    // Button 3 on the page starting at 21 stands for level 24, which is entry 23, since entries
    // count from 0.
    OpenStartPopup(firstIndexLevel + index - 1);
}

void AtlantisMananger::OpenStartPopup(int entry) {
    const LevelInfo* info = AreaInfoManager::GetLevelInfo(entry);
    if (info == nullptr) return;
    if (!atlantisLevelSelect && DUtility::DResourceManager::Instance)
        atlantisLevelSelect =
            engine::Ref<AtlantisLevelSelect>(DUtility::DResourceManager::Instance->GetAtlantisLevelSelect());
    if (atlantisLevelSelect) atlantisLevelSelect->Open(info);
}

void AtlantisMananger::Left() {
    if (collectingActive()) {
        CollectingShow(std::max(firstIndexArticle - 5, 0));
        return;
    }
    // A step back stops at the world's first level; PlayingShow then rounds it down to its page.
    const int start = worldIndex == 0 ? 1 : worldMaxLevel[static_cast<std::size_t>(worldIndex - 1)] + 1;
    PlayingShow(std::max(start, firstIndexLevel - 10));
}

// The long step: four pages of articles or ten pages of levels, with the same stops as Left.
void AtlantisMananger::Lefts() {
    if (collectingActive()) {
        CollectingShow(std::max(firstIndexArticle - 20, 0));
        return;
    }
    const int start = worldIndex == 0 ? 1 : worldMaxLevel[static_cast<std::size_t>(worldIndex - 1)] + 1;
    PlayingShow(std::max(start, firstIndexLevel - 100));
}

void AtlantisMananger::Right() {
    if (collectingActive()) {
        // With 28 as the last article and 25 first on the page, this asks for 28, which
        // CollectingShow rounds back to 25, so the last page stays.
        CollectingShow(std::min(firstIndexArticle + 5, LastArticle()));
        return;
    }
    // Only the world's end is checked here; PlayingShow cuts further to what is on show. From 21
    // with 27 as the limit, 31 falls back to 27 and the page at 21 stays.
    PlayingShow(std::min(firstIndexLevel + 10, worldMaxLevel[static_cast<std::size_t>(worldIndex)]));
}

void AtlantisMananger::Rights() {
    if (collectingActive()) {
        CollectingShow(std::min(firstIndexArticle + 20, LastArticle()));
        return;
    }
    PlayingShow(std::min(firstIndexLevel + 100, worldMaxLevel[static_cast<std::size_t>(worldIndex)]));
}

// ---- Collecting tab ----

void AtlantisMananger::MenuCollectingClick() {
    if (playingText) playingText->SetColor(textColor1);
    if (collectingText) collectingText->SetColor(textColor0);
    if (menuBtn && collectingText) menuBtn->SetPosition(collectingText->transform()->position());
    SetActive(playingPanel.get(), false);
    SetActive(collectingPanel.get(), true);
    const PlayerStatusData* status = PlayerStatusData::Instance;
    CollectingUpdatePeaelText(status ? status->CurrentPear : 0);
    CollectingUpdateCompletedText();
    const ProgressionData* p = Progress();
    CollectingShow(p ? p->GetAtlantisArticleFirstUnPass() : 0);
}

void AtlantisMananger::CollectingShow(int item) {
    engine::Tween::Kill(kPearlTween);
    // Rounds down to a page start: 13 gives 10, and a negative item gives 0.
    firstIndexArticle = std::max(item, 0) / 5 * 5;
    const int last = LastArticle();
    // Slot to select: the first that is closed or not achieved, or the last one shown when the
    // page is complete.
    int select = -1;
    int lastShown = 0;
    for (int s = 0; s < 5; ++s) {
        const int i = firstIndexArticle + s;
        engine::GameObject* slot = At(itemGos, s);
        if (i > last) {
            SetActive(slot, false);
            continue;
        }
        SetActive(slot, true);
        lastShown = s;
        const bool open = ArticleOpen(i);
        SetActive(At(itemOpens, s), open);
        SetActive(At(itemCloses, s), !open);
        if (engine::Text* name = At(itemTexts, s)) {
            const ProgressionData* p = Progress();
            name->SetText(i == 0 ? Tr("Foreword") : (p ? p->GetAtlantisWorldName(i) : std::string()));
        }
        if (open) {
            if (engine::Image* picture = At(itemArticles, s)) {
                picture->SetSprite(GetArticleSprite(i));
                // An open article not yet achieved is tinted to 0.4 brightness; CompoundAni
                // restores full brightness without laying out the page again.
                const float v = ArticleAchieved(i) ? 1.0f : 0.4f;
                picture->SetColor({v, v, v, 1.0f});
            }
        }
        if (select == -1 && (!open || !ArticleAchieved(i))) select = s;
    }
    if (select == -1) select = lastShown;
    // The flag is false until the first visit and true from then on. That visit selects the first
    // slot whatever the progress.
    if (PlayerStatusData* status = PlayerStatusData::Instance; status && !status->FirstOpenAtlantis) {
        status->FirstOpenAtlantis = true;
        select = 0;
    }
    CollectingItemClick(select);
}

void AtlantisMananger::CollectingItemClick(int index) {
    ArticleIndex = index;
    // Slots sit 280 units apart around the middle one: slot 0 at -560, slot 2 at 0, slot 4 at 560.
    const engine::Vector2 at{static_cast<float>((index - 2) * 280), 0.0f};
    if (itemSelect) itemSelect->SetAnchoredPosition(at);
    if (detailArrows) detailArrows->SetAnchoredPosition(at);
    ShowDetail(firstIndexArticle + index);
}

// Finds the levels behind an article's picture as entries counted from 0, ending just before base
// + count. An unlock level of 25 with a count of 15 gives base 10, so entries 10 to 24, which are
// levels 11 to 25. Without data both are 0.
void AtlantisMananger::Groups(int article, int& count, int& base) const {
    const ProgressionData* p = Progress();
    count = p ? p->GetAtlantisJigasawCount(article) : 0;
    base = (p ? p->GetAtlantisArticleUnlockLevel(article) : 0) - count;
}

void AtlantisMananger::ShowDetail(int index) {
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
    DetailIndex = index;
    const ProgressionData* p = Progress();
    auto text = [this](const std::string& body, const char* button) {
        if (detailContent) detailContent->SetText(body);
        if (detailBtnText) detailBtnText->SetText(Tr(button));
    };
    const bool collage =
        index > 0 && index <= kLastCollectedIsland && ArticleOpen(index) && !ArticleAchieved(index);
    SetActive(allJigsaws.get(), collage);
    if (index == 0) {
        text(Tr("story") + "0", "NEXT");
    } else if (index > kLastCollectedIsland) {
        // This case comes before the closed test, because ArticleOpen is false for these islands
        // too and would give the unlock text.
        text(Tr("Space is being created!"), "NEXT");
    } else if (!ArticleOpen(index)) {
        text(engine::Text::Format(Tr("Pass level {0} to unlock this item"),
                                  p ? p->GetAtlantisArticleUnlockLevel(index) : 0),
             "GO");
    } else if (ArticleAchieved(index)) {
        text(Tr("story") + std::to_string(index), "NEXT");
    } else {
        text(" ", "COLLAGE");
    }
    if (!collage) return;
    int count = 0;
    int base = 0;
    Groups(index, count, base);
    int r = 0;
    for (int g = 0; g < 5; ++g) {
        // r counts the levels already handed to groups. With 25 levels the groups take 10, 10 and
        // 5 and the last two are hidden; with 15 they take 10 and 5.
        const int size = count >= r + 10 ? 10 : count >= r + 5 ? 5 : 0;
        if (size == 0) {
            SetActive(At(addGos, g), false);
            SetActive(At(jigsaws, g), false);
            if (engine::Image* im = At(jigsawIms, g))
                im->SetSprite(static_cast<const engine::Sprite*>(nullptr));
            continue;
        }
        SetActive(At(addGos, g), true);
        SetActive(At(jigsaws, g), true);
        if (engine::Image* im = At(jigsawIms, g)) im->SetSprite(GetArticleSprite(DetailIndex));
        const int passed = p ? p->GetAtlantisJigasawCount(base + r, base + r + size) : 0;
        if (engine::Text* t = At(jigsawTexts, g)) {
            t->SetText(std::to_string(passed) + (size == 10 ? "/10" : "/5"));
            t->SetColor(passed == size ? textColor2 : textColor3);
        }
        r += size;
    }
}

// Does what the button text set by ShowDetail says: moves on, goes to the newest level, or works
// on the picture. Presses during the compound animation are dropped.
void AtlantisMananger::CollectingDetailBtnClick() {
    if (_compoundRunning) return;
    if (DetailIndex == 0) {
        CollectingItemClick(ArticleIndex + 1);
        return;
    }
    if (DetailIndex > kLastCollectedIsland || (ArticleOpen(DetailIndex) && ArticleAchieved(DetailIndex))) {
        // Article 93 ends the list and sits in slot 3, so it must be caught before the slot test,
        // which would step on to an article 94.
        if (DetailIndex >= 93) {
            CollectingShow(0);
            CollectingItemClick(0);
        } else if (ArticleIndex + 1 <= 4) {
            CollectingItemClick(ArticleIndex + 1);
        } else {
            // From article 4 this asks for 9, whose page starts at 5. CollectingShow selects a
            // slot of its own, so the click after it is needed to land on the page's first.
            CollectingShow(DetailIndex + 5);
            CollectingItemClick(0);
        }
        return;
    }
    if (!ArticleOpen(DetailIndex)) {
        Close();
        GoToNewestLevel();
        return;
    }
    int count = 0;
    int base = 0;
    Groups(DetailIndex, count, base);
    ProgressionData* p = Progress();
    // The result is the next level to play, or -1 when the whole range is passed; then 100 pearls
    // buy the picture. With fewer, entry 0 is opened.
    int e = p ? p->GetAtlantisUnPassLevelIndex(base, base + count) : 0;
    if (e == -1) {
        PlayerStatusData* status = PlayerStatusData::Instance;
        if (status && status->CurrentPear >= 100) {
            const int old = status->CurrentPear;
            status->CurrentPear -= 100;
            // p cannot be null here, since without data e is 0. The flag must be set before
            // CompoundAni, whose end calls ShowDetail and counts on finding the article achieved.
            p->SetAtlantisArticleAchieve(DetailIndex);
            CollectingUpdatePeaelText(old);
            CompoundAni();
            return;
        }
        e = 0;
    }
    OpenStartPopup(e);
}

void AtlantisMananger::GoToNewestLevel() {
    ProgressionData* p = Progress();
    if (p == nullptr) return;
    int island = -1;
    for (std::size_t a = 0; a < p->areaList.size() && !p->areaList[a].Locked; ++a)
        island = static_cast<int>(a);
    if (island < 0) return;
    AreaLocationInfo& area = p->areaList[static_cast<std::size_t>(island)];
    int k = 0;
    // k ends as the number of unlocked levels in a row from the start, so k - 1 is the newest; the
    // max stores 0 when none is unlocked.
    while (k < static_cast<int>(area.levelProgressionDatas.size()) &&
           !area.levelProgressionDatas[static_cast<std::size_t>(k)].Locked)
        ++k;
    area.CurrentLevelIndex = std::max(k - 1, 0);
    SceneTransitor* t = SceneTransitor::Instance();
    PersistentData* data = PersistentData::Instance();
    // A jump is enough when this island's scene is already up; otherwise the area is loaded.
    // CurrentLevelIndex is set before either.
    if (t && data && AreaManager::Instance && t->CurrentSceneType() == SceneType::AreaType &&
        data->GetCurrentAreaIndex() == island) {
        AreaManager::Instance->JumpToLevel(k - 1);
    } else if (t) {
        t->LoadArea(island);
    }
}

void AtlantisMananger::CollectingDetailjigsawClick(int index) {
    int count = 0;
    int base = 0;
    Groups(DetailIndex, count, base);
    const ProgressionData* p = Progress();
    if (p == nullptr || count <= 0) return;
    // Groups are taken as ten levels each, and the last is cut at the article's unlock level. With
    // base 10 and unlock level 25, group 1 covers entries 20 to 24, and group 2 is empty and
    // returns.
    const int start = base + index * 10;
    const int end = std::min(start + 10, p->GetAtlantisArticleUnlockLevel(DetailIndex));
    if (start >= end) return;
    const int e = p->GetAtlantisUnPassLevelIndex(start, end);
    // A group with nothing left to pass opens its last level for another play.
    OpenStartPopup(e == -1 ? end - 1 : e);
}

void AtlantisMananger::CollectingUpdatePeaelText(int old) {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    const int now = status ? status->CurrentPear : 0;
    engine::Ref<engine::Text> label = pearlText;
    if (label) label->SetText(PearlCountChange(old));
    // The running number is shared by both callbacks and lives as long as they do, after this
    // function has returned. The label is held as a Ref and tested, as it may be gone before the
    // half second ends.
    auto value = std::make_shared<int>(old);
    engine::Tween::To<int>([value] { return *value; },
                           [value, label](int v) {
                               *value = v;
                               if (label) label->SetText(PearlCountChange(v));
                           },
                           now, 0.5f)
        .SetTarget(this);
}

// Integer division drops digits before the format can round: 12345 gives 123 and 12.3K, and 999999
// gives 999.9K rather than 1000.0K. Numbers below 10000 are shown in full.
std::string AtlantisMananger::PearlCountChange(int p) {
    if (p < 10000) return std::to_string(p);
    char buf[32];
    if (p < 1000000)
        std::snprintf(buf, sizeof buf, "%.1fK", (p / 100) * 0.1);
    else if (p < 1000000000)
        std::snprintf(buf, sizeof buf, "%.1fM", (p / 100000) * 0.1);
    else
        std::snprintf(buf, sizeof buf, "%.1fB", (p / 100000000) * 0.1);
    return buf;
}

void AtlantisMananger::CollectingUpdateCompletedText() {
    const ProgressionData* p = Progress();
    if (completedText)
        completedText->SetText(Tr("COMPLETED") + " " +
                               std::to_string(p ? p->GetAtlantisArticleAchieveCount() : 0) + "/" +
                               std::to_string(LastArticle()));
}

void AtlantisMananger::CompoundAni() {
    _compoundRunning = true;
    const std::string picture = GetArticleSprite(DetailIndex);
    if (articleAniIm) articleAniIm->SetSprite(picture);
    SetActive(aniPanel.get(), true);
    if (scale) scale->SetLocalScale({0.0f, 0.0f, 0.0f});
    // An offset shared by the pieces swings from 0 to 250 and back in two runs of 0.25 seconds,
    // just as long as the flight of 0.5 seconds joined to it.
    auto o = std::make_shared<float>(0.0f);
    engine::Sequence seq = engine::Sequence::Create();
    seq.Append(engine::Tween::To<float>([o] { return *o; }, [o](float v) { *o = v; }, 250.0f, 0.25f)
                   .SetLoops(2, engine::LoopType::Yoyo)
                   .SetTarget(this));
    // The groups left active by ShowDetail decide which pieces fly, so that article must still be
    // the one on display.
    int shown = 0;
    for (int g = 0; g < 5; ++g)
        if (engine::GameObject* group = At(jigsaws, g); group && group->activeSelf()) ++shown;
    // d spreads the pieces around 0.5: three of them get 1.5, 0.5 and -0.5, so the middle one has
    // no lift and the outer two have equal arcs.
    float d = static_cast<float>(shown) / 2.0f;
    for (int g = 0; g < 5; ++g) {
        engine::RectTransform* piece = At(jigsawAnis, g);
        engine::Image* pieceIm = At(jigsawAniIms, g);
        engine::GameObject* group = At(jigsaws, g);
        if (!group || !group->activeSelf()) {
            SetActive(piece, false);
            if (pieceIm) pieceIm->SetSprite(static_cast<const engine::Sprite*>(nullptr));
            continue;
        }
        if (piece == nullptr) continue;
        if (pieceIm) pieceIm->SetSprite(picture);
        piece->gameObject()->SetActive(true);
        // Each piece starts on top of its group, and the two tweens then bring it to anchored 0,
        // 0.
        piece->SetPosition(group->transform()->position());
        const float arc = d;
        engine::Ref<engine::RectTransform> ref(piece);
        seq.Join(engine::UITween::AnchorPosY(piece, 0.0f, 0.5f).SetEase(engine::Ease::OutBack));
        seq.Join(engine::UITween::AnchorPosX(piece, 0.0f, 0.5f).OnUpdate(this, [ref, o, arc] {
            if (!ref) return;
            // Off the straight path: sideways by one unit and up with the swinging offset, in arcs.
            engine::Vector2 at = ref->anchoredPosition();
            at.x += *o * arc > 0.0f ? -1.0f : 1.0f;
            at.y += *o * std::fabs(arc - 0.5f) * 0.3f;
            ref->SetAnchoredPosition(at);
        }));
        d -= 1.0f;
    }
    // Runs when the pieces have met, before the whole picture grows from scale 0.
    seq.AppendCallback(this, [this] {
        for (const auto& piece : jigsawAnis)
            SetActive(piece.get(), false);
    });
    if (scale) seq.Append(engine::Tween::Scale(scale.get(), 1.0f, 0.2f));
    // Degrees to turn by, not to, because of SetRelative; rays beyond the third stay still.
    const float turns[] = {240.0f, -240.0f, 60.0f};
    for (int k = 0; k < static_cast<int>(lights.size()) && k < 3; ++k)
        if (engine::RectTransform* ray = At(lights, k))
            seq.Join(engine::Tween::LocalRotate(ray, {0.0f, 0.0f, turns[k]}, 2.0f)
                         .SetEase(engine::Ease::Linear)
                         .SetRelative());
    for (int k = 0; k < static_cast<int>(stars.size()); ++k) {
        engine::RectTransform* star = At(stars, k);
        if (star == nullptr || k >= static_cast<int>(starStarPos.size())) continue;
        const engine::Vector2 dir = starStarPos[static_cast<std::size_t>(k)];
        const float size = engine::Random::Range(0.2f, 1.0f);
        star->SetLocalScale({size, size, size});
        star->SetAnchoredPosition(dir);
        // A random distance for each star gives different speeds, as all the flights last 2
        // seconds.
        const float far = static_cast<float>(engine::Random::Range(1000, 3500));
        seq.Join(
            engine::UITween::AnchorPos(star, {dir.x * far, dir.y * far}, 2.0f).SetEase(engine::Ease::Linear));
    }
    // ShowDetail now finds the article achieved and swaps the pieces for its story. The slot's
    // picture is brightened by hand, as the page itself is not laid out again.
    seq.OnComplete(this, [this] {
        _compoundRunning = false;
        SetActive(aniPanel.get(), false);
        CollectingUpdateCompletedText();
        ShowDetail(DetailIndex);
        if (engine::Image* picture = At(itemArticles, ArticleIndex))
            picture->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    });
}

// The numbered names each fix one argument, so a button can reach a given world, level, slot or
// group by name alone. Worlds, slots and groups run from 0 to 4 and level buttons from 0 to 9,
// matching the loops above.
VI_TEMPLATE_COMPONENT(
    AtlantisMananger, f.Ref("dark", &AtlantisMananger::dark); f.Ref("window", &AtlantisMananger::window);
    f.Ref("menuBtn", &AtlantisMananger::menuBtn); f.Ref("playingText", &AtlantisMananger::playingText);
    f.Ref("collectingText", &AtlantisMananger::collectingText);
    f.Field("textColor0", &AtlantisMananger::textColor0);
    f.Field("textColor1", &AtlantisMananger::textColor1);
    f.Ref("playingPanel", &AtlantisMananger::playingPanel);
    f.Ref("collectingPanel", &AtlantisMananger::collectingPanel);
    f.Ref("playingMenuBtn", &AtlantisMananger::playingMenuBtn);
    f.Ref("playingProcessText", &AtlantisMananger::playingProcessText);
    f.Field("playingLevelBtn", &AtlantisMananger::playingLevelBtn);
    f.Field("playingLevelBtnPearl", &AtlantisMananger::playingLevelBtnPearl);
    f.Field("playingLevelText", &AtlantisMananger::playingLevelText);
    f.Field("playingLevelBtnSpites", &AtlantisMananger::playingLevelBtnSpites);
    f.Ref("playingUnLockText", &AtlantisMananger::playingUnLockText);
    f.Field("worldLevels", &AtlantisMananger::worldLevels);
    f.Field("worldMaxLevel", &AtlantisMananger::worldMaxLevel);
    f.Ref("completedText", &AtlantisMananger::completedText);
    f.Ref("pearlText", &AtlantisMananger::pearlText); f.Ref("detailArrows", &AtlantisMananger::detailArrows);
    f.Ref("detailContent", &AtlantisMananger::detailContent);
    f.Ref("detailBtnText", &AtlantisMananger::detailBtnText);
    f.Ref("itemSelect", &AtlantisMananger::itemSelect); f.Field("itemGos", &AtlantisMananger::itemGos);
    f.Field("itemOpens", &AtlantisMananger::itemOpens); f.Field("itemCloses", &AtlantisMananger::itemCloses);
    f.Field("itemTexts", &AtlantisMananger::itemTexts);
    f.Field("itemArticles", &AtlantisMananger::itemArticles);
    f.Field("textColor2", &AtlantisMananger::textColor2);
    f.Field("textColor3", &AtlantisMananger::textColor3); f.Ref("allJigsaws", &AtlantisMananger::allJigsaws);
    f.Field("jigsaws", &AtlantisMananger::jigsaws); f.Field("addGos", &AtlantisMananger::addGos);
    f.Field("jigsawTexts", &AtlantisMananger::jigsawTexts);
    f.Field("jigsawIms", &AtlantisMananger::jigsawIms); f.Field("articles", &AtlantisMananger::articles);
    f.Ref("scrollRect", &AtlantisMananger::scrollRect); f.Field("jigsawAnis", &AtlantisMananger::jigsawAnis);
    f.Field("jigsawAniIms", &AtlantisMananger::jigsawAniIms); f.Ref("aniPanel", &AtlantisMananger::aniPanel);
    f.Field("lights", &AtlantisMananger::lights); f.Field("stars", &AtlantisMananger::stars);
    f.Ref("scale", &AtlantisMananger::scale); f.Ref("articleAniIm", &AtlantisMananger::articleAniIm);
    f.Method("Close", &AtlantisMananger::Close);
    f.Method("MenuPlayingClick", &AtlantisMananger::MenuPlayingClick);
    f.Method("MenuCollectingClick", &AtlantisMananger::MenuCollectingClick);
    f.Method("Left", &AtlantisMananger::Left); f.Method("Lefts", &AtlantisMananger::Lefts);
    f.Method("Right", &AtlantisMananger::Right); f.Method("Rights", &AtlantisMananger::Rights);
    f.Method("CollectingDetailBtnClick", &AtlantisMananger::CollectingDetailBtnClick);
    f.Method("World0", [](AtlantisMananger& t) { t.PlayingMenu(0); });
    f.Method("World1", [](AtlantisMananger& t) { t.PlayingMenu(1); });
    f.Method("World2", [](AtlantisMananger& t) { t.PlayingMenu(2); });
    f.Method("World3", [](AtlantisMananger& t) { t.PlayingMenu(3); });
    f.Method("World4", [](AtlantisMananger& t) { t.PlayingMenu(4); });
    f.Method("Play0", [](AtlantisMananger& t) { t.PlayingPlay(0); });
    f.Method("Play1", [](AtlantisMananger& t) { t.PlayingPlay(1); });
    f.Method("Play2", [](AtlantisMananger& t) { t.PlayingPlay(2); });
    f.Method("Play3", [](AtlantisMananger& t) { t.PlayingPlay(3); });
    f.Method("Play4", [](AtlantisMananger& t) { t.PlayingPlay(4); });
    f.Method("Play5", [](AtlantisMananger& t) { t.PlayingPlay(5); });
    f.Method("Play6", [](AtlantisMananger& t) { t.PlayingPlay(6); });
    f.Method("Play7", [](AtlantisMananger& t) { t.PlayingPlay(7); });
    f.Method("Play8", [](AtlantisMananger& t) { t.PlayingPlay(8); });
    f.Method("Play9", [](AtlantisMananger& t) { t.PlayingPlay(9); });
    f.Method("Item0", [](AtlantisMananger& t) { t.CollectingItemClick(0); });
    f.Method("Item1", [](AtlantisMananger& t) { t.CollectingItemClick(1); });
    f.Method("Item2", [](AtlantisMananger& t) { t.CollectingItemClick(2); });
    f.Method("Item3", [](AtlantisMananger& t) { t.CollectingItemClick(3); });
    f.Method("Item4", [](AtlantisMananger& t) { t.CollectingItemClick(4); });
    f.Method("Jigsaw0", [](AtlantisMananger& t) { t.CollectingDetailjigsawClick(0); });
    f.Method("Jigsaw1", [](AtlantisMananger& t) { t.CollectingDetailjigsawClick(1); });
    f.Method("Jigsaw2", [](AtlantisMananger& t) { t.CollectingDetailjigsawClick(2); });
    f.Method("Jigsaw3", [](AtlantisMananger& t) { t.CollectingDetailjigsawClick(3); });
    f.Method("Jigsaw4", [](AtlantisMananger& t) { t.CollectingDetailjigsawClick(4); }););
