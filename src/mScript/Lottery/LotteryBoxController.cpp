/*
 * Holds the one live controller and moves the box's level number on by a random step.
 */
#include "mScript/Lottery/LotteryBoxController.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

LotteryBoxController* LotteryBoxController::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { LotteryBoxController::ResetStatics(); }};
}

void LotteryBoxController::ResetStatics() {
    Instance = nullptr;
}

void LotteryBoxController::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate LotteryBoxController, Destorying...");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void LotteryBoxController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LotteryBoxController::UpdateNewBox() {
    // The upper bound of Range is left out, hence the + 1: with 5 and 7, index 10 becomes 15, 16
    // or 17.
    CurrentLotteryIndex += engine::Random::Range(RangeSart, RangeEnd + 1);
}
