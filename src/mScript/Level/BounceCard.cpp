/*
 * Gives a card a random face and sends it along a bouncing path built from tweens.
 * BounceCardManager calls SetSuitAndNum and then StartJump; at the first peak the card is raised
 * in the drawing order, and at the end of the path it is lowered again and handed back to the
 * manager. The manager also supplies the theme folder and the running count from which the raised
 * order is worked out.
 */
#include "mScript/Level/BounceCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "mScript/Level/BounceCardManager.h"

namespace {
constexpr const char* kSuitNames[4] = {"club", "spade", "diamond", "heart"};

std::string Themed(const std::string& theme, const std::string& name) {
    return theme.empty() ? name : theme + "/" + name;
}
}  // namespace

void BounceCard::SetSuitAndNum() {
    const int a = engine::Random::Range(0, 4);
    const bool red = a >= 2;
    const int start = red ? 13 : 0;
    // Black suits draw 0..12 and red suits 13..25, so number alone also tells the colour. Suit 3
    // with number 20 gives n = 7 and the sprites "heart", "r8" and, for the small number, "sr8".
    const int b = engine::Random::Range(start, start + 13);
    suit = a;
    number = b;
    BounceCardManager* manager = BounceCardManager::instance;
    const std::string theme = manager ? manager->cardTheme : std::string();
    const int n = red ? b - 13 : b;
    const std::string big = std::string(red ? "r" : "b") + std::to_string(n + 1);
    // Our particles draw one sprite each: the sheet's frame is the sprite it names.
    if (SuitSystem) SuitSystem->sprite = Themed(theme, kSuitNames[a]);
    if (NumSystem) NumSystem->sprite = Themed(theme, big);
    if (suitS) suitS->SetSprite(Themed(theme, kSuitNames[a]));
    if (bigNumS) bigNumS->SetSprite(Themed(theme, big));
    if (numS) numS->SetSprite(Themed(theme, "s" + big));
    if (cardFront) cardFront->SetSprite(Themed(theme, "bg"));
}

engine::Sequence BounceCard::myDOJump(engine::Transform* target, float endX, float endY, float endZ,
                                      float jumpPower, int numJumps, float duration, bool snapping) {
    (void)snapping;
    // Each jump has a rise and a fall. Three jumps in 9 s give n = 6 and part = 1.5 s, but the
    // first rise and fall take d = 2.2 s each.
    const int n = 2 * std::max(numJumps, 1);
    const float part = duration / static_cast<float>(n);
    const float d = part + 0.7f;
    const float startY = target->position().y;
    engine::Ref<BounceCard> self(this);
    engine::Sequence s = engine::Sequence::Create();
    s.Append(engine::Tween::MoveX(target, endX, duration).SetEase(engine::Ease::Linear));
    s.Join(engine::Tween::MoveZ(target, endZ, duration).SetEase(engine::Ease::Linear));
    // The card is lifted over the others only once its first rise is complete.
    s.Join(engine::Tween::MoveY(target, startY + jumpPower, d)
               .SetEase(engine::Ease::OutQuad)
               .OnComplete(this, [self] {
                   if (self) self->LiftCanvas();
               }));
    s.Insert(d, engine::Tween::MoveY(target, endY, d).SetEase(engine::Ease::InQuad));
    float h = jumpPower;
    for (int i = 2; i < n; ++i) {
        // The 1.4 s makes up for the two longer first legs: in the example leg 2 starts at 2 * 1.5
        // + 1.4 = 4.4 s, just as the first fall ends. The last leg ends at 10.4 s, 1.4 s after the
        // sideways move.
        const float at = static_cast<float>(i) * part + 1.4f;
        if (i % 2 == 1) {
            s.Insert(at, engine::Tween::MoveY(target, endY, part).SetEase(engine::Ease::InQuad));
        } else {
            // Every new peak lies halfway between the floor and the value before it. With endY =
            // -3 and jumpPower = 5 the later peaks are 1, then -1; h starts from jumpPower alone,
            // so they do not depend on the start height.
            h = (endY + h) / 2.0f;
            s.Insert(at, engine::Tween::MoveY(target, h, part).SetEase(engine::Ease::OutQuad));
        }
    }
    s.SetTarget(target).SetAutoKill(true);
    return s;
}

void BounceCard::StartJump(float x, float y, float z, int JumpNum) {
    lastDuration = engine::Random::Range(8.0f, 9.5f);
    engine::Ref<BounceCard> self(this);
    jump = myDOJump(transform(), x, y, z, 5.0f, JumpNum, lastDuration, false);
    jump.OnComplete(this, [self] {
        if (!self) return;
        // The order is reset before the card goes back to the pool, so its next jump starts below
        // the lifted cards.
        self->DropCavas();
        if (BounceCardManager* manager = BounceCardManager::instance) manager->ReceiveCard(self.get());
    });
}

void BounceCard::SetOrders(int bg, int trails, int back, int face) {
    if (bgRenderer) bgRenderer->SetSortingOrder(bg);
    if (suitRenderer) suitRenderer->SetSortingOrder(trails);
    if (numRenderer) numRenderer->SetSortingOrder(trails);
    if (bgS) bgS->SetSortingOrder(back);
    if (cardFront) cardFront->SetSortingOrder(back);
    for (engine::SpriteRenderer* r : {suitS.get(), numS.get(), bigNumS.get()})
        if (r) r->SetSortingOrder(face);
}

void BounceCard::LiftCanvas() {
    const int count = BounceCardManager::instance ? BounceCardManager::instance->BasicCount : 0;
    // Ten steps of two are reused in turn: a count of 7 gives orders 114..117 and a count of 10
    // starts again at 100. The count is read at the peak, when later cards may already have been
    // launched.
    const int a = (count % 10) * 2;
    SetOrders(a + 100, a + 101, a + 102, a + 103);
}

void BounceCard::DropCavas() {
    SetOrders(-2, -1, 0, 1);
}

VI_TEMPLATE_COMPONENT(BounceCard, f.Ref("SuitSystem", &BounceCard::SuitSystem);
                      f.Ref("NumSystem", &BounceCard::NumSystem); f.Ref("BgSystem", &BounceCard::BgSystem);
                      f.Ref("suitRenderer", &BounceCard::suitRenderer);
                      f.Ref("numRenderer", &BounceCard::numRenderer);
                      f.Ref("bgRenderer", &BounceCard::bgRenderer); f.Ref("suitS", &BounceCard::suitS);
                      f.Ref("numS", &BounceCard::numS); f.Ref("bgS", &BounceCard::bgS);
                      f.Ref("bigNumS", &BounceCard::bigNumS); f.Ref("cardFront", &BounceCard::cardFront););
