/*
 * Lets the player pick one of three cards and turns on a timed free booster. Show opens the panel
 * and allows a single tap; ClickCard spends a token, draws the prize and deals the other two kinds
 * to the other cards. Control then passes through callbacks: the tapped card flips, Revealed turns
 * the rest over, FlyPrize sends the card to its booster, and Arrived grants the free time and
 * hides the panel. LimitedTimeFreeItem carries the prize through these steps, so it must be set
 * before the first flip.
 */
#include "mScript/GamePlay/GamePlayUI/UITimeFreeProp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/LimitedTimeFreeCard.h"
#include "mScript/GamePlay/GamePlayUI/MoneyItemButton.h"
#include "mScript/PlayerData/PlayerStatusData.h"

void UITimeFreeProp::Awake() {
    if (!uIElement) uIElement = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
    if (!LvlUIManager)
        LvlUIManager = engine::Ref<LevelUIManager>(engine::GameObject::FindObjectOfType<LevelUIManager>());
}

void UITimeFreeProp::Show() {
    // The prize rule needs three cards.
    if (!uIElement || crads.size() != 3) return;
    _takingTaps = true;
    uIElement->Show();
}

bool UITimeFreeProp::IsVisible() const {
    return uIElement && uIElement->IsVisible();
}

// Taps are turned off before hiding, so a late tap on the closing panel cannot spend a token.
void UITimeFreeProp::Close() {
    _takingTaps = false;
    if (uIElement) uIElement->Hide();
}

void UITimeFreeProp::ClickCard(int index) {
    if (!_takingTaps || index < 0 || index >= static_cast<int>(crads.size())) return;
    // "INgame-Freeitem-show" "click-card" is a report call without effect.
    if (PlayerStatusData* status = PlayerStatusData::Instance) status->Recorder.freePropToken -= 1;
    // From here further taps return early, so one showing spends one token and draws one prize.
    _takingTaps = false;
    // The upper bound is exclusive, as the index pick below also relies on. Values 0 and 1 give
    // the wild card, 2 and 3 the undo, and 4 the lightning, so the odds are 40, 40 and 20 percent.
    const int r = engine::Random::Range(0, 5);
    LimitedTimeFreeItem = r < 2 ? ItemType::WildCard : (r < 4 ? ItemType::Undo : ItemType::ChainLightning);
    // The prize is taken out of the list so that the other two cards show the two kinds not won.
    // If Undo wins on card 1, card 0 draws from wild card and lightning, and card 2 gets what
    // remains.
    std::vector<ItemType> left = {ItemType::WildCard, ItemType::Undo, ItemType::ChainLightning};
    left.erase(std::find(left.begin(), left.end(), LimitedTimeFreeItem));
    for (int i = 0; i < static_cast<int>(crads.size()); ++i) {
        LimitedTimeFreeCard* card = crads[static_cast<std::size_t>(i)].get();
        if (card == nullptr) continue;
        if (i == index) {
            card->SetItemType(LimitedTimeFreeItem);
            continue;
        }
        // With one kind left the index is simply 0. It is also 0 for an empty list, but the next
        // check leaves the loop before it is used.
        const int pick = left.size() > 1 ? engine::Random::Range(0, static_cast<int>(left.size())) : 0;
        if (left.empty()) break;
        card->SetItemType(left[static_cast<std::size_t>(pick)]);
        left.erase(left.begin() + pick);
    }
    if (LimitedTimeFreeCard* tapped = crads[static_cast<std::size_t>(index)].get()) {
        tapped->Flip([this, index] { Revealed(index); });
    } else {
        // Without a card object there is nothing to animate, so the prize is granted at once.
        Arrived();
    }
}

// Runs when the tapped card has flipped. The other cards turn over after half a second, and the
// prize flies half a second after that.
void UITimeFreeProp::Revealed(int index) {
    LimitedTimeFreeCard* tapped = crads[static_cast<std::size_t>(index)].get();
    if (tapped != nullptr && tapped->Lights) tapped->Lights->SetActive(true);
    engine::Sequence::Create()
        .AppendInterval(0.5f)
        .AppendCallback(this,
                        [this, index] {
                            for (int i = 0; i < static_cast<int>(crads.size()); ++i)
                                if (i != index && crads[static_cast<std::size_t>(i)])
                                    crads[static_cast<std::size_t>(i)]->Flip(nullptr);
                        })
        .AppendInterval(0.5f)
        .AppendCallback(this, [this, index] { FlyPrize(index); })
        .SetTarget(this);
}

// The destination follows the prize, with lightning as the fallback for a value that is neither
// wild card nor undo. A card gone by now skips the flight but still grants the prize.
void UITimeFreeProp::FlyPrize(int index) {
    LimitedTimeFreeCard* tapped = crads[static_cast<std::size_t>(index)].get();
    if (tapped == nullptr) {
        Arrived();
        return;
    }
    tapped->transform()->SetAsLastSibling();
    engine::RectTransform* to =
        LimitedTimeFreeItem == ItemType::WildCard
            ? wildPos.get()
            : (LimitedTimeFreeItem == ItemType::Undo ? undoPos.get() : lightningPos.get());
    tapped->FlyAni(to, [this] { Arrived(); });
}

// Grants 20 for the wild card, 15 for lightning and 30 for undo, which is set on the level UI
// itself and not on a button. The panel hides in every case, even when no level UI was found.
void UITimeFreeProp::Arrived() {
    LevelUIManager* ui = LvlUIManager.get();
    if (ui != nullptr) {
        if (LimitedTimeFreeItem == ItemType::WildCard && ui->WildCardButton) {
            ui->WildCardButton->SetFreeTime(20);
        } else if (LimitedTimeFreeItem == ItemType::ChainLightning && ui->ChainLightningButton) {
            ui->ChainLightningButton->SetFreeTime(15);
        } else if (LimitedTimeFreeItem == ItemType::Undo) {
            ui->SetUndoFreeTime(30);
        }
    }
    if (uIElement) uIElement->Hide();
}

VI_TEMPLATE_COMPONENT(UITimeFreeProp, f.Field("uIElement", &UITimeFreeProp::uIElement);
                      f.Field("crads", &UITimeFreeProp::crads); f.Field("undoPos", &UITimeFreeProp::undoPos);
                      f.Field("lightningPos", &UITimeFreeProp::lightningPos);
                      f.Field("wildPos", &UITimeFreeProp::wildPos);
                      f.Method("ClickCard0", [](UITimeFreeProp& p) { p.ClickCard(0); });
                      f.Method("ClickCard1", [](UITimeFreeProp& p) { p.ClickCard(1); });
                      f.Method("ClickCard2", [](UITimeFreeProp& p) { p.ClickCard(2); });
                      f.Method("Close", &UITimeFreeProp::Close));
