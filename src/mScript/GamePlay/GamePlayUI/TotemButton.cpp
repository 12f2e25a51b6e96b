/*
 * Runs a row of suit slots that the player fills with the top waste card, and pays a bonus once
 * the row is full. SetStyle must come first: it sizes isCompletes and cardSuits to the background
 * images and sets _laidOut, without which WinAni refuses. A tap reaches OnClick, which marks a
 * matching slot and hands the shot to the table, or refuses it with a sound and a wiggle.
 * ShowComplete then grows the filled mark. WinAni checks the shared isCompletes flags, credits
 * pearls or money and calls back a second later.
 */
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"

#include "mScript/GamePlay/GamePlayUI/EndgameHandCounter.h"
#include "mScript/GamePlay/GamePlayUI/SpriteByRef.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"

// Lays the row out afresh, so slots filled earlier become empty again. The first two slots take
// cardSuit0 and the rest cardSuit1: with four slots and suits 1 and 3, cardSuits becomes 1, 1, 3,
// 3.
void TotemButton::SetStyle(float x, float scale, int cardSuit0, int cardSuit1) {
    if (EndgameHandCounter* counter = endgameHandCounter.get())
        counter->transform()->SetLocalPosition({x, 200.0f, 0.0f});
    if (transform()->childCount() > 0) {
        engine::Transform* row = transform()->GetChild(0);
        row->SetLocalPosition({x, 0.0f, 0.0f});
        row->SetLocalScale({scale, scale, scale});
    }
    const std::size_t slots = backgrouds.size();
    isCompletes.assign(slots, false);
    cardSuits.assign(slots, cardSuit1);
    for (std::size_t i = 0; i < slots && i < 2; ++i)
        cardSuits[i] = cardSuit0;
    for (std::size_t i = 0; i < slots; ++i) {
        // A suit is also the index into both sprite lists. A negative suit turns into a huge
        // unsigned value, fails the size checks and leaves the images as they were.
        const auto suit = static_cast<std::size_t>(cardSuits[i]);
        if (backgrouds[i] && suit < backgroudSprites.size())
            backgrouds[i]->SetSprite(SpriteByRef(backgroudSprites[suit]));
        if (i < completes.size() && completes[i]) {
            if (suit < completeSprites.size()) completes[i]->SetSprite(SpriteByRef(completeSprites[suit]));
            // The filled mark starts at scale zero because ShowComplete reveals it by scaling it
            // up to one.
            completes[i]->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        }
    }
    _laidOut = true;
}

// A tap counts only during play, while the table accepts input and the slot is still empty. A wild
// card fits any slot; another card must be a NormalCard whose suit equals the slot's entry in
// cardSuits.
void TotemButton::OnClick(int index) {
    LevelManager* table =
        LevelManagerRef ? LevelManagerRef.get() : engine::GameObject::FindObjectOfType<LevelManager>();
    if (PlayerStatusData::Instance == nullptr || !PlayerStatusData::Instance->IsInGame) return;
    if (table == nullptr || !table->CanBeControlled()) return;
    if (index < 0 || index >= static_cast<int>(isCompletes.size()) ||
        isCompletes[static_cast<std::size_t>(index)])
        return;
    Card* top = table->PeekStack();
    // With no card on the stack there is nothing to shoot, so the tap is dropped without the
    // refusal sound.
    if (top == nullptr) return;
    const ICardData* data = top->GetCardData();
    const bool wild = data != nullptr && data->GetCardType() == CardType::WILD;
    const auto* normal = dynamic_cast<const NormalCard*>(top);
    const bool suit = normal != nullptr && index < static_cast<int>(cardSuits.size()) &&
                      static_cast<int>(normal->CardData.Suit) == cardSuits[static_cast<std::size_t>(index)];
    if (wild || suit) {
        // The slot is marked before the table handles the shot, so a second tap on it during the
        // flight returns early and cannot spend another card.
        isCompletes[static_cast<std::size_t>(index)] = true;
        table->HandleTotem(index);
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("ClickError");
    Wiggle(index);
}

void TotemButton::Wiggle(int index) {
    if (index < 0 || index >= static_cast<int>(backgrouds.size()) ||
        !backgrouds[static_cast<std::size_t>(index)])
        return;
    // The id carries the slot number, so refusing slot 2 restarts that slot's own punch and leaves
    // a punch on slot 1 running.
    const std::string id = "TotemWiggling" + std::to_string(index);
    if (engine::Tween::IsTweening(id)) {
        engine::Tween::Restart(id);
        return;
    }
    engine::Tween::PunchRotation(backgrouds[static_cast<std::size_t>(index)]->transform(),
                                 {0.0f, 0.0f, 30.0f}, 0.75f, 10, 1.0f)
        .SetId(id)
        .SetAutoKill(true);
}

// Gives the slot's position without z, or a default vector when the index is out of range or the
// background is unset.
engine::Vector2 TotemButton::TotemPos(int index) const {
    if (index < 0 || index >= static_cast<int>(backgrouds.size()) || !backgrouds[index]) return {};
    const engine::Vector3 p = backgrouds[index]->transform()->position();
    return {p.x, p.y};
}

// The flag is set before the image is checked, so a slot without a filled image still counts
// towards WinAni.
void TotemButton::ShowComplete(int index) {
    if (index >= 0 && index < static_cast<int>(isCompletes.size()))
        isCompletes[static_cast<std::size_t>(index)] = true;
    if (index < 0 || index >= static_cast<int>(completes.size()) ||
        !completes[static_cast<std::size_t>(index)])
        return;
    engine::Tween::Scale(completes[static_cast<std::size_t>(index)]->transform(), 1.0f, 0.5f)
        .SetEase(engine::Ease::OutBack);
}

// Each call that finds the row full pays again, so call it once per level. On false nothing is
// paid and the callback is not kept, which leaves the caller to continue by itself.
bool TotemButton::WinAni(std::function<void()> callback) {
    if (!_laidOut || isCompletes.empty()) return false;
    for (bool done : isCompletes)
        if (!done) return false;
    LevelManager* table =
        LevelManagerRef ? LevelManagerRef.get() : engine::GameObject::FindObjectOfType<LevelManager>();
    if (LevelUIManager* ui = table ? table->LvlUIManager.get() : nullptr) {
        if (ui->TotemElement) ui->TotemElement->Hide();
    }
    EndgameHandCounter* counter = endgameHandCounter.get();
    const SceneTransitor* transitor = SceneTransitor::Instance();
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (transitor != nullptr && transitor->isAtlantisLevel) {
        if (counter != nullptr && table != nullptr)
            counter->SetPearl(TableLink::PearlSprite(table), table->pearlM, table->pearlT.get());
        if (counter != nullptr) counter->SetLook(50, 0, counter->transform()->position());
        if (status != nullptr) {
            // The label update receives the count from before the bonus, so it must be read before
            // the 50 is added: 120 pearls become 170 and the label gets 120.
            const int old = status->CurrentPear;
            status->CurrentPear += 50;
            if (LevelUIManager* ui = table ? table->LvlUIManager.get() : nullptr) ui->UpdatePeaelText(old);
        }
    } else {
        if (counter != nullptr) counter->SetLook(1000, 0, counter->transform()->position());
        if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->AddMoney(1000.0f);
        // The end panel's total is raised separately from the player's balance, so both must
        // change together when the 1000 changes.
        if (EndGamePanel* panel = table ? table->EndGamePanel.get() : nullptr)
            panel->TotalCompletionMoney += 1000.0f;
    }
    StartRoutine(WinCallback(std::move(callback)));
    return true;
}

// The callback is taken by value so that it lives in the coroutine and outlasts the caller during
// the wait.
engine::Routine TotemButton::WinCallback(std::function<void()> callback) {
    co_await engine::Wait::Seconds(1.0f);
    if (callback) callback();
}

// The tap methods take no argument, so the slot number is fixed in each lambda. Shorter rows need
// no change here, since OnClick rejects an index beyond isCompletes; a fifth slot would need its
// own method.
VI_TEMPLATE_COMPONENT(TotemButton, f.Ref("LevelManagerRef", &TotemButton::LevelManagerRef);
                      f.Field("backgroudSprites", &TotemButton::backgroudSprites);
                      f.Field("completeSprites", &TotemButton::completeSprites);
                      f.Field("backgrouds", &TotemButton::backgrouds);
                      f.Field("completes", &TotemButton::completes);
                      f.Field("endgameHandCounter", &TotemButton::endgameHandCounter);
                      // The slots' taps, one method a slot.
                      f.Method("OnClick0", [](TotemButton& t) { t.OnClick(0); });
                      f.Method("OnClick1", [](TotemButton& t) { t.OnClick(1); });
                      f.Method("OnClick2", [](TotemButton& t) { t.OnClick(2); });
                      f.Method("OnClick3", [](TotemButton& t) { t.OnClick(3); }));
