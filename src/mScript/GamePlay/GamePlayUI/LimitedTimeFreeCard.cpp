/*
 * Turns a face-down card over and sends its prize image to a place on screen. SetItemType puts the
 * item's icon on the prize image, Flip reveals that image half way through the turn, and FlyAni
 * moves it away and hides it. Both animations are tween sequences that target this component and
 * report their end through a callback.
 */
#include "mScript/GamePlay/GamePlayUI/LimitedTimeFreeCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITween.h"
#include "mScript/GamePlay/GamePlayUI/SpriteByRef.h"
#include "mScript/PlayerData/InventoryManager.h"

void LimitedTimeFreeCard::SetItemType(ItemType type) {
    _itemType = type;
    InventoryManager* inventory = InventoryManager::Instance;
    // The type is already stored, so a missing inventory or item leaves the old picture but not
    // the old type.
    const Item* item = inventory ? inventory->GetItem(type) : nullptr;
    if (item != nullptr && ItemImage) ItemImage->SetSprite(SpriteByRef(item->InGameIcon));
}

void LimitedTimeFreeCard::Flip(std::function<void()> PlayEndEvent) {
    // With flipTime 0.5 the swap comes at 0.25 seconds; under the default symmetric curve that is
    // also 90 of the 180 degrees.
    engine::Sequence::Create()
        .Append(
            engine::Tween::LocalRotate(transform(), {0.0f, -180.0f, 0.0f}, flipTime, engine::RotateMode::Add)
                .SetEase(FlipCardAnimationCurve))
        // Edge-on half way: the face and its prize take the back's place.
        .InsertCallback(flipTime * 0.5f, this,
                        [this] {
                            if (auto* face = GetComponent<engine::Image>(); face && !frontSprite.empty())
                                face->SetSprite(SpriteByRef(frontSprite));
                            if (ItemImage) ItemImage->gameObject()->SetActive(true);
                        })
        .SetTarget(this)
        .OnComplete(this, [end = std::move(PlayEndEvent)] {
            if (end) end();
        });
}

void LimitedTimeFreeCard::FlyAni(engine::RectTransform* pos, std::function<void()> anicnd) {
    engine::RectTransform* image = ItemImage ? ItemImage->rectTransform() : nullptr;
    if (image == nullptr || pos == nullptr) {
        // With no image or target the callback still runs, at once, so a caller waiting for it
        // goes on.
        if (anicnd) anicnd();
        return;
    }
    engine::Vector3 end = pos->position();
    end.z = 0.0f;
    // The completion callback hides the image that flew, even if ItemImage is set to another one
    // meanwhile.
    engine::Ref<engine::Image> shown = ItemImage;
    engine::Sequence::Create()
        .Append(engine::UITween::Size(image, pos->sizeDelta(), 0.5f))
        .Join(engine::Tween::Move(image, end, 0.5f))
        .SetTarget(this)
        .OnComplete(this, [shown, done = std::move(anicnd)] {
            if (shown) shown->gameObject()->SetActive(false);
            if (done) done();
        });
}

VI_TEMPLATE_COMPONENT(LimitedTimeFreeCard, f.Field("ItemImage", &LimitedTimeFreeCard::ItemImage);
                      f.Field("Lights", &LimitedTimeFreeCard::Lights);
                      f.Field("flipTime", &LimitedTimeFreeCard::flipTime);
                      f.Field("frontSprite", &LimitedTimeFreeCard::frontSprite));
