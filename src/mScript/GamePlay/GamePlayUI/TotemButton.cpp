#include "mScript/GamePlay/GamePlayUI/TotemButton.h"

#include "mScript/GamePlay/GamePlayUI/EndgameHandCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Image.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"

void TotemButton::SetStyle(float x, float scale, int cardSuit0, int cardSuit1) {
    (void)x;
    (void)scale;
    const std::size_t slots = backgrouds.size();
    isCompletes.assign(slots, false);
    cardSuits.assign(slots, cardSuit1);
    for (std::size_t i = 0; i < slots && i < 2; ++i)
        cardSuits[i] = cardSuit0;
}

void TotemButton::OnClick(int index) {
    LevelManager* table = LevelManagerRef.get();
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (table == nullptr || (status && !status->IsInGame) || !table->CanBeControlled()) return;
    if (index < 0 || index >= static_cast<int>(isCompletes.size()) || isCompletes[index]) return;
    Card* top = table->PeekStack();
    if (top == nullptr) return;
    const bool wild = top->GetCardData() && top->GetCardData()->GetCardType() == CardType::WILD;
    const auto* normal = dynamic_cast<const NormalCard*>(top);
    const bool suits = normal && index < static_cast<int>(cardSuits.size()) &&
                       static_cast<int>(normal->CardData.Suit) == cardSuits[index];
    if (wild || suits) {
        isCompletes[index] = true;
        table->HandleTotem(index);
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("ClickError");
}

engine::Vector2 TotemButton::TotemPos(int index) const {
    if (index < 0 || index >= static_cast<int>(backgrouds.size()) || !backgrouds[index]) return {};
    const engine::Vector3 p = backgrouds[index]->transform()->position();
    return {p.x, p.y};
}

void TotemButton::ShowComplete(int index) {
    if (index >= 0 && index < static_cast<int>(isCompletes.size())) isCompletes[index] = true;
}

bool TotemButton::WinAni(std::function<void()> callback) {
    (void)callback;
    return false;
}

VI_TEMPLATE_COMPONENT(TotemButton, f.Field("backgroudSprites", &TotemButton::backgroudSprites);
                      f.Field("completeSprites", &TotemButton::completeSprites);
                      f.Field("backgrouds", &TotemButton::backgrouds);
                      f.Field("completes", &TotemButton::completes);
                      f.Field("endgameHandCounter", &TotemButton::endgameHandCounter);
                      // The slots' taps, one method a slot.
                      f.Method("OnClick0", [](TotemButton& t) { t.OnClick(0); });
                      f.Method("OnClick1", [](TotemButton& t) { t.OnClick(1); });
                      f.Method("OnClick2", [](TotemButton& t) { t.OnClick(2); });
                      f.Method("OnClick3", [](TotemButton& t) { t.OnClick(3); }));
