/*
 * Pays out coins and items for the reward windows and handles their video requests. Coin payouts
 * go through the shared NewCoinBlast, which calls back into Pay, or straight to Pay when there is
 * no burst. Items enter the inventory first and are animated afterwards. Video requests pass to
 * AdManagerWrapper, whose single set of callbacks is cleared and refilled for each show.
 */
#include "mScript/DailyBonus/RewardPayout.h"

#include "Scripts/AdManagerWrapper.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/UI/AnimationScript/JumpItemIconToBag.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace reward_payout {

namespace {

NewCoinBlast* Burst() {
    return PlayerSettingsUI::Instance ? PlayerSettingsUI::Instance->newCoinBlast.get() : nullptr;
}

// Without a money manager the amount is dropped silently.
void Pay(float amount) {
    if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->AddMoney(amount);
}

}  // namespace

void CoinsFrom(engine::Transform* at, float amount, std::optional<float> localZ) {
    NewCoinBlast* blast = Burst();
    if (blast == nullptr) {
        Pay(amount);
        return;
    }
    if (at != nullptr) {
        const engine::Vector3 p = at->position();
        blast->transform()->SetPosition({p.x, p.y, blast->transform()->position().z});
        // The local depth is set last, because the world position written above would otherwise
        // overwrite it.
        if (localZ) {
            engine::Vector3 local = blast->transform()->localPosition();
            local.z = *localZ;
            blast->transform()->SetLocalPosition(local);
        }
    }
    // The amount is captured by value, since the callback can run after this function has
    // returned.
    blast->Play([amount] { Pay(amount); });
}

void CoinsFromOrigin(float amount) {
    NewCoinBlast* blast = Burst();
    if (blast == nullptr) {
        Pay(amount);
        return;
    }
    blast->transform()->SetLocalPosition(engine::Vector3::zero());
    blast->Play([amount] { Pay(amount); });
}

void ItemsFrom(engine::Transform* from, ItemType type, int count) {
    // The count changes at once and does not wait for the icons, so it is right even without an
    // animation.
    if (InventoryManager::Instance) InventoryManager::Instance->ChangeItem(type, count);
    if (JumpItemIconToBag::instance) JumpItemIconToBag::instance->JumpIcon(type, count, from, nullptr, false);
}

bool VideoReady() {
    return AdManagerWrapper::Instance != nullptr &&
           AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO);
}

void ShowVideo(const AdAction& onDismiss, const AdAction& onReward) {
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    // Without an ad manager neither callback runs, so callers should check VideoReady first.
    if (ads == nullptr) return;
    ads->CleanVideoAdCallBack();
    ads->SetVideoAdCallBack(true, nullptr, nullptr, onDismiss, onReward);
    ads->ShowVideo(true);
}

void ClearVideoCallbacks() {
    if (AdManagerWrapper* ads = AdManagerWrapper::Instance) ads->CleanVideoAdCallBack();
}

}  // namespace reward_payout
