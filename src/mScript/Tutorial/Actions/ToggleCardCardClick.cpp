/*
 * Opens or closes a tap hole over a table card and turns a tap in it into a card click. Execute
 * gives the UI a callback that leads to OnTap, which plays the card through HandleClick; isClick
 * is the latch between the two.
 */
#include "mScript/Tutorial/Actions/ToggleCardCardClick.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "mScript/Card/Card.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/CardHintManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ToggleCardCardClick::Execute() {
    LevelUIManager* ui = Display();
    if (ui == nullptr) return;
    // Opening clears the latch; closing sets it, so a tap that still arrives is ignored.
    isClick = !toggle;
    Card* card = TableCard(id);
    if (card == nullptr) return;
    LevelManager* table = Table();
    if (ui->DarkMaskedClick && table != nullptr)
        if (CardHintManager* hints = table->CardHintMangerRef())
            hints->ToggleItemHint(ui->DarkMaskedClick->transform(), toggle);
    // Weak, so the callback does not keep this action alive; once the action is gone, a tap does
    // nothing.
    std::weak_ptr<TutorialAction> self = weak_from_this();
    ui->ToggleDarkMaskedClick(ScreenPos(card), toggle, [self] {
        if (auto me = std::static_pointer_cast<ToggleCardCardClick>(self.lock())) me->OnTap();
    });
}

void ToggleCardCardClick::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
    TutorialFields::Get(fields, "id", id);
}

void ToggleCardCardClick::OnTap() {
    if (isClick) return;
    LevelManager* table = Table();
    Card* card = table ? table->getPoolCard(id) : nullptr;
    if (card == nullptr) return;
    // Latched before HandleClick, so a tap raised during that call cannot play the card twice.
    isClick = true;
    table->HandleClick(card);
}
