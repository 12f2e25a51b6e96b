/*
 * Runs a stream of pooled cards: JumpCard starts the Launch routine, which takes a card from
 * bounceCards, places it, gives it a face and starts its jump. GetCard moves the card to
 * jumpingCards, and the card itself calls ReceiveCard when its jump completes, which moves it
 * back. The stream goes on until Jumping is false when the routine next checks it.
 */
#include "mScript/Level/BounceCardManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Random.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/Level/BounceCard.h"
#include "mScript/PlayerData/PlayerStatusData.h"

BounceCardManager* BounceCardManager::instance = nullptr;

void BounceCardManager::Awake() {
    instance = this;
}

void BounceCardManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BounceCardManager::Start() {
    EnsurePools();
}

void BounceCardManager::EnsurePools() {
    // Both Start and JumpCard call this, so a celebration asked for before Start still finds its
    // pool. The theme is read on the first call only; without a resource manager it stays empty
    // and sprite names get no folder.
    if (_poolsMade) return;
    _poolsMade = true;
    if (DUtility::DResourceManager* resources = DUtility::DResourceManager::Instance)
        cardTheme = resources->GetCurrentSelectedTheme();
    if (bounceCards.empty())
        for (int i = 0; i < DefaultCardNum; ++i)
            if (BounceCard* card = Make()) bounceCards.emplace_back(card);
}

BounceCard* BounceCardManager::Make() {
    const bool blue = PlayerStatusData::Instance && PlayerStatusData::Instance->CurrentCardThemeIndex == 1;
    engine::GameObject* go =
        engine::Templates::Instantiate(blue ? bounceCardBlue : bounceCardBrown, transform());
    if (go == nullptr) return nullptr;
    // Pooled cards wait inactive until Launch has given them a position.
    go->SetActive(false);
    ++made;
    return go->GetComponent<BounceCard>();
}

void BounceCardManager::JumpCard() {
    EnsurePools();
    Jumping = true;
    _launch = StartRoutine(Launch());
}

// Hidden cards stay in jumpingCards; it is ReceiveCard that returns them to the pool.
void BounceCardManager::StopJumpCard() {
    Jumping = false;
    for (const auto& card : jumpingCards)
        if (card) card->gameObject()->SetActive(false);
}

BounceCard* BounceCardManager::GetCard() {
    // Cards destroyed while they waited leave null references, which must go before the empty test
    // decides whether to make three more.
    std::erase_if(bounceCards, [](const engine::Ref<BounceCard>& c) { return !c; });
    if (bounceCards.empty())
        for (int i = 0; i < 3; ++i)
            if (BounceCard* card = Make()) bounceCards.emplace_back(card);
    if (bounceCards.empty()) return nullptr;
    // The reference is copied before the erase, which would otherwise leave it dangling. Taking
    // the front and returning to the back reuses the longest-waiting card first.
    engine::Ref<BounceCard> card = bounceCards.front();
    bounceCards.erase(bounceCards.begin());
    jumpingCards.push_back(card);
    return card.get();
}

void BounceCardManager::ReceiveCard(BounceCard* card) {
    if (card == nullptr) return;
    // Clears particles still in the air, so that they do not show when the card is moved to its
    // next start.
    if (card->BgSystem)
        card->BgSystem->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    std::erase_if(jumpingCards, [card](const engine::Ref<BounceCard>& c) { return c.get() == card; });
    bounceCards.emplace_back(card);
}

engine::Routine BounceCardManager::Launch() {
    co_await engine::Wait::Seconds(0.5f);
    bool right = true;
    while (Jumping) {
        ++BasicCount;
        BounceCard* card = GetCard();
        if (card == nullptr) co_return;
        engine::Ref<BounceCard> ref(card);
        const int dots = static_cast<int>(Dots.size());
        // With eight dots the right turn picks from 4..7 and the left turn from 0..3. With four or
        // fewer the right turn has an empty range, and the card keeps the position it had.
        const int from = right ? std::min(4, dots) : 0;
        const int to = right ? dots : std::min(4, dots);
        if (to > from)
            if (engine::Transform* spot =
                    Dots[static_cast<std::size_t>(engine::Random::Range(from, to))].get())
                card->transform()->SetPosition(spot->position());
        card->gameObject()->SetActive(true);
        co_await engine::Wait::Frame();
        // The card can be destroyed during a wait, so the reference is tested after each frame
        // wait; a lost card ends the whole stream.
        if (!ref) co_return;
        ref->SetSuitAndNum();
        co_await engine::Wait::Frame();
        if (!ref) co_return;
        // The particles start after SetSuitAndNum, so they already carry the new sprites.
        if (ref->BgSystem) ref->BgSystem->Play(true);
        engine::Transform* end = (right ? EndPositionRight : EndPositionLeft).get();
        const engine::Vector3 e = end ? end->position() : ref->transform()->position();
        // The upper bound is exclusive, so the card makes 3 to 5 jumps.
        ref->StartJump(e.x, e.y, e.z, engine::Random::Range(3, 6));
        co_await engine::Wait::Seconds(0.5f);
        right = !right;
    }
}

VI_TEMPLATE_COMPONENT(BounceCardManager, f.Field("bounceCardBrown", &BounceCardManager::bounceCardBrown);
                      f.Field("bounceCardBlue", &BounceCardManager::bounceCardBlue);
                      f.Field("DefaultCardNum", &BounceCardManager::DefaultCardNum);
                      f.Field("Dots", &BounceCardManager::Dots);
                      f.Ref("EndPositionLeft", &BounceCardManager::EndPositionLeft);
                      f.Ref("EndPositionRight", &BounceCardManager::EndPositionRight););
