/*
 * Runs the portrait picker: Show counts what is collected, draws page 0 and opens the window, and
 * paging redraws the same pool of cells for another page. Drawing has a side effect, because
 * DrawCell unlocks a portrait whose progress has reached its target, so the count and the list of
 * new portraits are taken before the first draw. CurrentPage and CurrentIndex hold the selection
 * and are resolved to an item through PortraitManager when one is needed. SetCurrentPortrait
 * stores the choice in PlayerStatusData, then updates the pictures. A new social photo enters
 * separately, through OnSocialPortrait.
 */
#include "mScript/UI/Settings/PortraitUI.h"

#include "mScript/GamePlay/Character/MainCharacter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/locale/Localization.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITween.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/FacebookManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "mScript/UI/Settings/PortraitManager.h"

// Indexed by page number and used as localization keys, so the order must follow the pages.
const std::array<const char*, 5> PortraitUI::titles = {"The Journey Begins", "The Journey Continues",
                                                       "Explore the island", "Master the island",
                                                       "Vantrel Master"};

VI_TEMPLATE_COMPONENT(
    PortraitUI, f.Ref("PortraitWindow", &PortraitUI::PortraitWindow);
    f.Ref("ProcessText", &PortraitUI::ProcessText); f.Ref("TitleText", &PortraitUI::TitleText);
    f.Ref("PortraitTitleText", &PortraitUI::PortraitTitleText);
    f.Ref("PortraitContentText", &PortraitUI::PortraitContentText);
    f.Ref("SliderText", &PortraitUI::SliderText);
    f.Ref("SetPortraitTransform", &PortraitUI::SetPortraitTransform); f.Ref("LoginGo", &PortraitUI::LoginGo);
    f.Ref("ReLoginGo", &PortraitUI::ReLoginGo); f.Ref("SliderTransform", &PortraitUI::SliderTransform);
    f.Ref("Portrait", &PortraitUI::Portrait); f.Ref("Hat", &PortraitUI::Hat);
    f.Ref("SliderFill", &PortraitUI::SliderFill); f.Ref("LeftButton", &PortraitUI::LeftButton);
    f.Ref("RightButton", &PortraitUI::RightButton); f.Ref("LightLeft", &PortraitUI::LightLeft);
    f.Ref("LightRight", &PortraitUI::LightRight); f.Ref("scrollRect", &PortraitUI::scrollRect);
    f.Ref("GreenBox", &PortraitUI::GreenBox); f.Field("PortraitButton", &PortraitUI::PortraitButton);
    f.Ref("ParentTransform", &PortraitUI::ParentTransform); f.Field("MaxPage", &PortraitUI::MaxPage);
    f.Method("Hide", &PortraitUI::Hide); f.Method("NextPage", &PortraitUI::NextPage);
    f.Method("LastPage", &PortraitUI::LastPage));

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}

// A reference to a component switches the whole game object that carries it, while a reference to
// a game object switches it directly. An empty reference is skipped.
template <class T>
void SetActive(const engine::Ref<T>& r, bool on) {
    if (T* c = r.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            c->SetActive(on);
        else
            c->gameObject()->SetActive(on);
    }
}

// Gives null for a missing parent or an index out of range, so calls can be chained with SetActive
// and a cell with fewer children is simply left alone.
engine::GameObject* ChildAt(engine::GameObject* go, int i) {
    if (go == nullptr || i < 0 || i >= go->transform()->childCount()) return nullptr;
    return go->transform()->GetChild(i)->gameObject();
}

engine::Button* ButtonOf(engine::Component* c) {
    return c ? c->gameObject()->GetComponent<engine::Button>() : nullptr;
}

// A flag past the saved list counts as locked; the list grows to the portrait when it unlocks.
bool Unlocked(const PlayerStatusData& status, int id) {
    // Ids start at 1 and the list at 0, so id 53 is flag 52. An id of 0 wraps to a huge index
    // here, which is why the next line tests the id first.
    const auto i = static_cast<std::size_t>(id - 1);
    return id >= 1 && i < status.PortraitIsUnLock.size() && status.PortraitIsUnLock[i];
}

void Unlock(PlayerStatusData& status, int id) {
    if (id < 1) return;
    const auto i = static_cast<std::size_t>(id - 1);
    // Growing fills the gap with locked flags: id 10 on a list of 4 resizes it to 10, leaves flags
    // 4 to 8 false and sets flag 9.
    if (status.PortraitIsUnLock.size() <= i) status.PortraitIsUnLock.resize(i + 1, false);
    status.PortraitIsUnLock[i] = true;
}

// The share of the bar to fill, kept within 0 to 1: 3 of 12 gives 0.25 and 15 of 12 gives 1. A
// target of 0 or less counts as reached, which also avoids the division.
float Fill(int progress, int target) {
    return target > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f)
                      : 1.0f;
}

// The map character's picture and hat (the island map's figure).
void ShowOnCharacter(const std::string& sprite, bool setHat, bool hat) {
    DUtility::DResourceManager* resources = DUtility::DResourceManager::Instance;
    if (resources == nullptr) return;
    MainCharacter* character = resources->GetMainCharacter();
    if (character == nullptr) return;
    if (engine::SpriteRenderer* portrait = character->Portrait.get()) portrait->SetSprite(sprite);
    // With setHat false the hat keeps its present state, whatever the hat argument says.
    if (engine::SpriteRenderer* golden = character->Hat.get(); setHat && golden != nullptr)
        golden->gameObject()->SetActive(hat);
}

}  // namespace

void PortraitUI::Start() {
    // The first cell is selected from onShown, not from Show, so the selection is made once the
    // window reports itself shown.
    if (engine::UIPanel* window = PortraitWindow.get())
        window->onShown.Add(this, &PortraitUI::OnShowCompleted);
    if (engine::Button* b = ButtonOf(LeftButton.get())) b->onClick.Add(this, &PortraitUI::LastPage);
    if (engine::Button* b = ButtonOf(RightButton.get())) b->onClick.Add(this, &PortraitUI::NextPage);
    if (engine::Button* b = ButtonOf(SetPortraitTransform.get()))
        b->onClick.Add(this, &PortraitUI::SetCurrentPortrait);
    // Both login buttons do the same thing; selectPortraitByIndex shows one or the other depending
    // on whether a photo is there. The manager is looked up at the click, so it need not exist yet
    // at Start.
    for (engine::RectTransform* login : {LoginGo.get(), ReLoginGo.get()}) {
        if (engine::Button* b = ButtonOf(login))
            b->onClick.Add(this, [] {
                if (FacebookManager* social = FacebookManager::Instance) social->ReLogin();
            });
    }
}

void PortraitUI::OnShowCompleted() {
    selectPortraitByIndex(0, true);
}

std::string PortraitUI::PortraitSprite(const PortraitItem& item) const {
    // The social portrait shows the player's photo once there is one; until then it falls back to
    // the ordinary picture for its name.
    if (item.portraitName == "53" && !FacebookManager::FBSprite.empty()) return FacebookManager::FBSprite;
    return PlayerSettingsUI::PortraitSprite(item.portraitName);
}

engine::GameObject* PortraitUI::PortraitChild(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(PortraitButtons.size())) return nullptr;
    engine::RectTransform* root = PortraitButtons[static_cast<std::size_t>(cell)].get();
    if (root == nullptr) return nullptr;
    engine::GameObject* first = ChildAt(root->gameObject(), 0);
    // The selection frame is made the first sibling of the cell it sits in, which pushes the
    // portrait to child 1. In other cells the portrait is child 0.
    if (first != nullptr && GreenBox && first == GreenBox->gameObject())
        return ChildAt(root->gameObject(), 1);
    return first;
}

void PortraitUI::Show() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    PlayerSettingsUI* settings = PlayerSettingsUI::Instance;
    NewPrtraitCount = 0;
    // Counted before SetCurrentPage, because drawing page 0 may unlock portraits. With 12 unlocked
    // and 2 new ones on page 0 the text says 14; counting after the draw would add those 2 twice
    // and say 16.
    if (status != nullptr)
        status->TotalPortraitNum = static_cast<int>(
            std::count(status->PortraitIsUnLock.begin(), status->PortraitIsUnLock.end(), true));
    if (engine::Image* p = Portrait.get())
        p->SetSprite(settings ? settings->CurrentPortraitSprite() : std::string());
    SetActive(Hat, status != nullptr && status->needHat);
    if (settings != nullptr)
        if (engine::UIPanel* panel = settings->PlayerSettinsPanel.get()) panel->Hide();
    CheckHasNewPortrait();
    // Read before SetCurrentPage as well, since SetNewPortraitLight removes the drawn page's
    // entries from the cache.
    NewPrtraitCount = static_cast<int>(NewPortraitCache.size());
    CurrentPage = 0;
    const int collected = (status ? status->TotalPortraitNum : 0) + NewPrtraitCount;
    if (engine::Text* t = ProcessText.get())
        t->SetText(engine::Localization::Get("Collected:") + std::to_string(collected) + "/" + "52");
    SetCurrentPage();
    if (engine::UIPanel* window = PortraitWindow.get()) window->Show();
    // The list may have been left scrolled, so its content is moved back to y 0.
    if (engine::ScrollRect* scroll = scrollRect.get())
        if (engine::RectTransform* content = scroll->content())
            engine::UITween::AnchorPosY(content, 0.0f, 0.5f).SetTarget(content);
}

// Refills the cache from the manager and tells whether it holds anything. Without a manager the
// cache is emptied, so no old entries stay behind.
bool PortraitUI::CheckHasNewPortrait() {
    PortraitManager* manager = PortraitManager::instance;
    NewPortraitCache = manager ? manager->GetNewPortraits() : std::vector<std::array<int, 2>>{};
    return !NewPortraitCache.empty();
}

void PortraitUI::SetNewPortraitLight() {
    // The page about to be drawn needs no arrow light, as DrawCell marks its new portraits itself.
    // With entries on pages 0, 2 and 4 and page 2 current, the entry of page 2 goes and both
    // arrows light up.
    std::erase_if(NewPortraitCache, [this](const std::array<int, 2>& e) { return e[0] == CurrentPage; });
    bool before = false, after = false;
    for (const auto& e : NewPortraitCache) {
        before = before || e[0] < CurrentPage;
        after = after || e[0] > CurrentPage;
    }
    // The lights follow page order and ignore that paging wraps: a new portrait on page 4 lights
    // the right arrow when seen from page 0, though going left is shorter.
    SetActive(LightLeft, before);
    SetActive(LightRight, after);
}

// Fills the grid for CurrentPage. Cells are made on first need and reused afterwards, so a redraw
// must set whatever an earlier page may have changed in them.
void PortraitUI::SetCurrentPage() {
    if (engine::Text* t = TitleText.get())
        t->SetText(
            engine::Localization::Get(titles[static_cast<std::size_t>(std::clamp(CurrentPage, 0, 4))]));
    SetNewPortraitLight();
    PortraitManager* manager = PortraitManager::instance;
    static const std::vector<PortraitItem> kNone;
    const std::vector<PortraitItem>& items = manager ? manager->getPortraitItemsByPage(CurrentPage) : kNone;
    const int count = static_cast<int>(items.size());
    engine::RectTransform* grid = ParentTransform.get();
    if (grid != nullptr) {
        const engine::Vector2 size = grid->sizeDelta();
        // Whole-number division rounds the rows up: 11 portraits give (11 + 4) / 5 = 3 rows and a
        // height of 705, while 10 give 2 rows and 470. The added 4 is kColumns minus 1 and must
        // change with it.
        grid->SetSizeDelta({size.x, static_cast<float>((count + 4) / kColumns) * kRowHeight});
    }
    for (int idx = 0; idx < count; ++idx) {
        if (idx >= static_cast<int>(PortraitButtons.size())) {
            engine::GameObject* cell = grid ? engine::Templates::Instantiate(PortraitButton, grid) : nullptr;
            if (cell == nullptr) {
                engine::Log::Error("The portrait cell " + PortraitButton + " could not be made");
                // The remaining cells of this page stay undrawn; the next draw tries to make them
                // again.
                break;
            }
            PortraitButtons.emplace_back(cell->GetComponent<engine::RectTransform>());
        }
        DrawCell(idx, items[static_cast<std::size_t>(idx)]);
    }
    // Cells left over from a longer page are hidden and kept for reuse: after a page of 11, a page
    // of 8 hides cells 8 to 10.
    for (std::size_t idx = static_cast<std::size_t>(std::max(count, 0)); idx < PortraitButtons.size(); ++idx)
        SetActive(PortraitButtons[idx], false);
    // Puts the frame over the first cell until a selection makes it a child of one.
    if (engine::RectTransform* frame = GreenBox.get())
        if (!PortraitButtons.empty() && PortraitButtons[0])
            frame->SetPosition(PortraitButtons[0]->position());
}

void PortraitUI::DrawCell(int idx, const PortraitItem& item) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    engine::RectTransform* cell = PortraitButtons[static_cast<std::size_t>(idx)].get();
    engine::GameObject* child = PortraitChild(idx);
    if (cell == nullptr || child == nullptr || status == nullptr) return;
    if (engine::Button* b = child->GetComponent<engine::Button>()) {
        // The cell is reused, so the listener of the earlier draw must go first, or one click
        // would select as many times as the cell was drawn. The new listener keeps only the cell
        // number; the portrait is looked up by CurrentPage when clicked.
        b->onClick.RemoveAll();
        b->onClick.Add(this, [this, idx] { selectPortraitByIndex(idx, false); });
    }
    cell->gameObject()->SetActive(true);
    if (engine::Image* picture = child->GetComponent<engine::Image>())
        picture->SetSprite(PortraitSprite(item));
    const bool golden = item.portraitType == PortraitType::Golden;
    SetActive(ChildAt(child, 0), golden);
    // An unlocked portrait shows no lock, bar or new mark. The mark therefore lasts only until the
    // page is drawn again or the portrait is selected.
    if (Unlocked(*status, item.id)) {
        for (int c = 1; c <= 7; ++c)
            SetActive(ChildAt(child, c), false);
        return;
    }
    // Golden portraits use children 1 and 3 as their lock and the others child 2, so both sets are
    // written to undo what an earlier portrait left.
    SetActive(ChildAt(child, 1), golden);
    SetActive(ChildAt(child, 3), golden);
    SetActive(ChildAt(child, 2), !golden);
    const int progress = PortraitManager::Progress(item, PortraitManager::instance);
    const int target = PortraitManager::Target(item);
    // Still short of the target: the lock stays on, and the bar shows how far the task has come.
    if (progress < target) {
        for (int c = 4; c <= 6; ++c)
            SetActive(ChildAt(child, c), true);
        SetActive(ChildAt(child, 7), false);
        if (engine::GameObject* fill = ChildAt(child, 5))
            if (engine::Image* image = fill->GetComponent<engine::Image>())
                image->SetFillAmount(Fill(progress, target));
        return;
    }
    // The target is reached on this draw, so the lock and bar give way to the new mark. The flag
    // set below sends later draws through the unlocked branch.
    for (int c = 1; c <= 6; ++c)
        SetActive(ChildAt(child, c), false);
    SetActive(ChildAt(child, 7), true);
    // Drawing a page is the one place a portrait unlocks.
    Unlock(*status, item.id);
}

// Makes a cell of the current page the selected one: moves the frame into it, fills in the texts
// and shows either the buttons or the progress bar.
void PortraitUI::selectPortraitByIndex(int index, bool fast) {
    (void)fast;
    // A second click on the selected cell does nothing. Index 0 is let through, because opening
    // and paging select it again while CurrentIndex may already be 0 and the portrait behind it
    // has changed.
    if (index != 0 && index == CurrentIndex) return;
    PortraitManager* manager = PortraitManager::instance;
    const PortraitItem* item = manager ? manager->GetPortraitByPageAndIndex(CurrentPage, index) : nullptr;
    engine::GameObject* child = PortraitChild(index);
    engine::RectTransform* frame = GreenBox.get();
    // Nothing has been changed up to here, so a missing portrait or cell leaves the old selection
    // as it was.
    if (item == nullptr || child == nullptr) return;
    SetActive(ChildAt(child, 7), false);
    CurrentIndex = index;
    if (frame != nullptr) {
        frame->gameObject()->SetActive(true);
        frame->SetParent(PortraitButtons[static_cast<std::size_t>(index)].get(), false);
        // PortraitChild looks for the frame only as the first child, so this order has to be kept.
        frame->SetAsFirstSibling();
        frame->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (engine::Text* t = PortraitTitleText.get()) t->SetText(engine::Localization::Get(item->title));
    if (engine::Text* t = PortraitContentText.get()) t->SetText(engine::Localization::Get(item->context));
    const PlayerStatusData* status = PlayerStatusData::Instance;
    // An unlocked portrait can be put on at once, except the social one, id 53. Without a photo it
    // offers only the login; with one it offers both the set button and the repeated login.
    if (status != nullptr && Unlocked(*status, item->id)) {
        const bool social = item->id == 53;
        const bool photo = !FacebookManager::FBSprite.empty();
        SetActive(SetPortraitTransform, !social || photo);
        SetActive(SliderTransform, false);
        SetActive(LoginGo, social && !photo);
        SetActive(ReLoginGo, social && photo);
        return;
    }
    SetActive(SetPortraitTransform, false);
    SetActive(LoginGo, false);
    SetActive(ReLoginGo, false);
    SetActive(SliderTransform, true);
    const int progress = PortraitManager::Progress(*item, manager);
    const int target = PortraitManager::Target(*item);
    if (engine::Image* fill = SliderFill.get()) fill->SetFillAmount(Fill(progress, target));
    // A finishTimer task reads "0/1" whatever its numbers are, while the bar above still uses the
    // real ratio.
    if (engine::Text* t = SliderText.get())
        t->SetText(item->taskType == UnlockTaskType::finishTimer
                       ? std::string("0/1")
                       : std::to_string(progress) + "/" + std::to_string(target));
}

// Takes the frame out of its cell before a page is redrawn, so that hiding a surplus cell cannot
// hide the frame with it.
void PortraitUI::ParkGreenBox() {
    if (engine::RectTransform* frame = GreenBox.get()) frame->SetParent(transform(), false);
}

void PortraitUI::NextPage() {
    // A turn asked for while another is still being carried out is dropped.
    if (settingPage) return;
    settingPage = true;
    ParkGreenBox();
    // MaxPage is the last page, not the number of pages: with 4, page 3 goes to 4 and page 4 back
    // to 0.
    CurrentPage = CurrentPage >= MaxPage ? 0 : CurrentPage + 1;
    SetCurrentPage();
    selectPortraitByIndex(0, true);
    settingPage = false;
}

// Goes to the previous page, not the final one; only from page 0 does it wrap round to MaxPage.
void PortraitUI::LastPage() {
    if (settingPage) return;
    settingPage = true;
    ParkGreenBox();
    CurrentPage = CurrentPage <= 0 ? MaxPage : CurrentPage - 1;
    SetCurrentPage();
    selectPortraitByIndex(0, true);
    settingPage = false;
}

void PortraitUI::SetCurrentPortrait() {
    PortraitManager* manager = PortraitManager::instance;
    const PortraitItem* item =
        manager ? manager->GetPortraitByPageAndIndex(CurrentPage, CurrentIndex) : nullptr;
    PlayerStatusData* status = PlayerStatusData::Instance;
    PlayerSettingsUI* settings = PlayerSettingsUI::Instance;
    if (item == nullptr || status == nullptr) return;
    // The choice is stored before CurrentPortraitSprite is asked below, so the settings already
    // see the new name.
    status->CurrentPortraitName = item->portraitName;
    // The hat goes with golden portraits, so choosing any other type takes it off.
    status->needHat = item->portraitType == PortraitType::Golden;
    ShowEverywhere(settings ? settings->CurrentPortraitSprite() : PortraitSprite(*item), true,
                   status->needHat);
}

void PortraitUI::ShowEverywhere(const std::string& sprite, bool withHat, bool hat) {
    ShowOnCharacter(sprite, withHat, hat);
    PlayerSettingsUI* settings = PlayerSettingsUI::Instance;
    engine::Image* pictures[] = {settings ? settings->UserPortrait1.get() : nullptr,
                                 settings ? settings->UserPortrait2.get() : nullptr, Portrait.get()};
    for (engine::Image* p : pictures)
        if (p != nullptr) p->SetSprite(sprite);
    // Callers that bring only a new photo stop here, and the hats stay as they are.
    if (!withHat) return;
    engine::Image* hats[] = {settings ? settings->Hat1.get() : nullptr,
                             settings ? settings->Hat2.get() : nullptr, Hat.get()};
    for (engine::Image* h : hats)
        if (h != nullptr) h->gameObject()->SetActive(hat);
}

void PortraitUI::Hide() {
    // Marks the manager's totals as stale before CheckNewPortraits runs below.
    if (PortraitManager* manager = PortraitManager::instance) manager->needNewData = true;
    PlayerSettingsUI* settings = PlayerSettingsUI::Instance;
    if (settings != nullptr) {
        if (engine::UIPanel* dark = settings->DarkScreen.get()) dark->Hide();
        settings->CheckNewPortraits();
    }
    if (engine::UIPanel* window = PortraitWindow.get()) window->Hide();
    // The frame is hidden as well as parked; the next selection turns it on again.
    if (engine::RectTransform* frame = GreenBox.get()) frame->gameObject()->SetActive(false);
    ParkGreenBox();
    CurrentPage = 0;
    // The settings panel below is gone too: whatever it paused goes on.
    if (settings != nullptr) settings->OnDarkScreenClose.Invoke();
}

void PortraitUI::UpdateChoose(const std::string& sp) {
    // Cells are shared between pages, so cell 9 holds the social portrait only on page 0. On
    // another page the photo would overwrite a different portrait.
    if (CurrentPage == 0) {
        if (engine::GameObject* child = PortraitChild(kSocialCell))
            if (engine::Image* picture = child->GetComponent<engine::Image>()) picture->SetSprite(sp);
        // Brings the buttons to the state selectPortraitByIndex gives the unlocked social portrait
        // with a photo, without selecting it again.
        if (CurrentIndex == kSocialCell) {
            SetActive(SetPortraitTransform, true);
            SetActive(SliderTransform, false);
            SetActive(LoginGo, false);
            SetActive(ReLoginGo, true);
        }
    }
    ShowSocialPortrait(this, sp);
}

void PortraitUI::ShowSocialPortrait(PortraitUI* window, const std::string& sp) {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    // The photo goes to the other pictures only while the player wears the social portrait; any
    // other choice is left alone.
    if (status == nullptr || status->CurrentPortraitName != "53") return;
    if (window != nullptr) {
        window->ShowEverywhere(sp, false, false);
        return;
    }
    // No picker yet: the other pictures only.
    ShowOnCharacter(sp, false, false);
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance)
        for (engine::Image* p : {settings->UserPortrait1.get(), settings->UserPortrait2.get()})
            if (p != nullptr) p->SetSprite(sp);
}

void PortraitUI::OnSocialPortrait(const std::string& sp) {
    PlayerSettingsUI* settings = PlayerSettingsUI::Instance;
    // The picker is reached through the settings, so without them it counts as not there.
    if (PortraitUI* window = settings ? settings->PortraitWindow.get() : nullptr)
        window->UpdateChoose(sp);
    else
        ShowSocialPortrait(nullptr, sp);
}
