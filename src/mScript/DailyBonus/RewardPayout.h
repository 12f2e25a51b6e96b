#pragma once

#include <optional>

#include "Scripts/AdAction.h"
#include "engine/core/Transform.h"
#include "mScript/PlayerData/ItemType.h"

// The pay-outs every recurring reward shares.
namespace reward_payout {

// Plays the shared coin burst from the x and y of `at` (the burst keeps its depth unless localZ is
// given) and adds `amount` coins when its first coin lands. Without a burst the coins are added at once.
void CoinsFrom(engine::Transform* at, float amount, std::optional<float> localZ = std::nullopt);
// The same from the burst's own resting place (its local origin).
void CoinsFromOrigin(float amount);
// Adds the items and flies `count` icons from `from` into the bag.
void ItemsFrom(engine::Transform* from, ItemType type, int count);

// A rewarded video is ready to show.
bool VideoReady();
// The one way every window asks for a video: its callbacks replace all others, then the video shows.
void ShowVideo(const AdAction& onDismiss, const AdAction& onReward);
void ClearVideoCallbacks();

}  // namespace reward_payout
