/*
 * Plays a mock shot: the waste card flies spinning to a table card, whose reed clip starts on
 * landing, and a step with toggle false undoes it. Execute starts the flight and records the
 * target's id in the table's tutorialShootingCards; PutBack stops the tween, returns the waste
 * card and drops that id. The tween is tagged with the target card, which lets PutBack find it
 * from the table id alone.
 */
#include "mScript/Tutorial/Actions/ShootingCardCardAni.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/GamePlay/Effects/CardEffectType.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Tutorial/TutorialFields.h"

void ShootingCardCardAni::Execute() {
    LevelManager* table = Table();
    if (table == nullptr) return;
    if (!toggle) {
        PutBack(table, id);
        return;
    }
    auto* target = dynamic_cast<NormalCard*>(TableCard(id));
    Card* shooter = WasteCard();
    if (target == nullptr || shooter == nullptr) return;
    // Drawn above the table while it flies.
    auto raise = [](const engine::Ref<engine::SpriteRenderer>& r) {
        // Adding the same 6 to each renderer keeps the card's own layers in order: 1 and 2 become
        // 7 and 8.
        if (r) r->SetSortingOrder(r->sortingOrder() + 6);
    };
    raise(shooter->CardBackRenderer);
    raise(shooter->CardFrontBgRenderer);
    if (auto* normal = dynamic_cast<NormalCard*>(shooter)) {
        raise(normal->CornerRankRenderer);
        raise(normal->RankRenderer);
        raise(normal->SuitIconRenderer);
        raise(normal->SuitIcon0Renderer);
        raise(normal->SuitRenderer);
    }
    engine::Transform* t = shooter->transform();
    engine::Vector3 local = t->localPosition();
    // Set before the tween is built, because the tween's end point reads t->position().z and so
    // keeps this depth for the whole flight.
    local.z = -50.0f;
    t->SetLocalPosition(local);
    const engine::Vector3 aim = target->transform()->position();
    // The callback goes through this Ref and checks it for null on landing, instead of using the
    // raw target pointer.
    engine::Ref<NormalCard> hit(target);
    // Move and spin run together over ShootingTime; 3600 degrees about z is ten full turns.
    engine::Sequence::Create()
        .Append(engine::Tween::Move(t, {aim.x, aim.y, t->position().z}, table->ShootingTime))
        .Join(engine::Tween::LocalRotate(t, {90.0f, 180.0f, 3600.0f}, table->ShootingTime,
                                         engine::RotateMode::Beyond360))
        .SetId(target)
        .OnComplete(table, [hit] {
            NormalCard* card = hit.get();
            if (card == nullptr || !card->anim) return;
            if (card->CurrentEffectType() == CardEffectType::DEEP_REEDS) {
                card->anim->Play("DeepReedSplit");
            } else if (card->CurrentEffectType() == CardEffectType::REEDS) {
                card->anim->PlayQueued("ReedSplit");
            }
        });
    // Recorded only once the flight is set up, so the early returns above leave no entry to undo.
    table->tutorialShootingCards.push_back(id);
}

void ShootingCardCardAni::PutBack(LevelManager* table, int id) {
    if (table == nullptr) return;
    auto* target = dynamic_cast<NormalCard*>(table->getPoolCard(id));
    // Killed before the card is moved, or a running tween would pull it away from the stack
    // position again.
    if (target != nullptr && engine::Tween::IsTweening(engine::TweenId(target))) engine::Tween::Kill(target);
    // The card put back is whatever PeekStack returns now, not one remembered from the shot.
    if (Card* shooter = table->PeekStack()) {
        engine::Transform* t = shooter->transform();
        t->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        t->SetPosition(
            {table->CurrentStackPosition.x, table->CurrentStackPosition.y, table->StackZSnapPosition});
    }
    if (target != nullptr) {
        // The split clip hid the reeds: they stand whole again.
        if (target->ReedEffect) target->ReedEffect->gameObject()->SetActive(true);
        if (target->DeepReedEffect && target->CurrentEffectType() == CardEffectType::DEEP_REEDS)
            target->DeepReedEffect->gameObject()->SetActive(true);
    }
    auto& shots = table->tutorialShootingCards;
    // Removes one entry at most; an id that was not recorded is simply skipped.
    if (auto it = std::find(shots.begin(), shots.end(), id); it != shots.end()) shots.erase(it);
}

void ShootingCardCardAni::Read(const nlohmann::json& fields) {
    TutorialFields::Get(fields, "toggle", toggle);
    TutorialFields::Get(fields, "id", id);
}
