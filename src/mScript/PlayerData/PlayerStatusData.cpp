/*
 * Keeps one shared copy of the player's record alive across scene loads, runs its countdown and
 * deals jackpot multipliers. Awake claims Instance, and OnDestroy gives it up only when this
 * object holds it. Multipliers come from a bag that shrinks with each draw and is refilled as soon
 * as it runs out, so its remaining contents decide the next result.
 */
#include "mScript/PlayerData/PlayerStatusData.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

PlayerStatusData* PlayerStatusData::Instance = nullptr;

namespace {
// The comma expression makes the registration run during static initialisation; the bool only
// gives it something to initialise.
const bool kRegistered = (engine::StaticReset::Register(&PlayerStatusData::ResetStatics), true);
}

void PlayerStatusData::ResetStatics() {
    Instance = nullptr;
}

std::vector<int> PlayerStatusData::StartingJackpotBag() {
    return {10, 5, 1, 1, 1, 1, 1, 2, 2, 3};
}

std::vector<int> PlayerStatusData::RefillJackpotBag() {
    return {1, 1, 1, 1, 1, 2, 2, 3};
}

void PlayerStatusData::Awake() {
    // A second copy neither takes over Instance nor is marked to survive scene loads.
    if (Instance != nullptr && Instance != this) {
        engine::Log::Info(
            "Duplicate PlayerStatusData. If it is not copying old data from the start, something is wrong");
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void PlayerStatusData::Start() {
    // Once the first level is finished, the value already in the field is kept.
    if (!FinishedFirstLevel) SignTimeCount = 600.0f;
}

void PlayerStatusData::Update() {
    SignTimeCount -= engine::Time::deltaTime();
}

void PlayerStatusData::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

int PlayerStatusData::MULTIPLE_JACKPOT() {
    // Load and the refill keep the bag filled; an empty one is refilled rather than read past its end.
    if (JACKPOT_Multiples.empty()) JACKPOT_Multiples = RefillJackpotBag();
    // Only a starting bag is this long: at sizes 10 and 9 it hands out its leading 10 and then 5,
    // in that order. The eight entries left are drawn at random.
    if (JACKPOT_Multiples.size() >= 9) {
        const int first = JACKPOT_Multiples.front();
        JACKPOT_Multiples.erase(JACKPOT_Multiples.begin());
        return first;
    }
    const int pos = engine::Random::Range(0, static_cast<int>(JACKPOT_Multiples.size()));
    const int drawn = JACKPOT_Multiples[static_cast<std::size_t>(pos)];
    JACKPOT_Multiples.erase(JACKPOT_Multiples.begin() + pos);
    int mapped = drawn;
    // The upper bound of Range is exclusive: 1 becomes 2 or 3, 2 becomes 4 or 5, and 3 becomes 6
    // to 10.
    if (drawn == 1) {
        mapped = engine::Random::Range(2, 4);
    } else if (drawn == 2) {
        mapped = engine::Random::Range(4, 6);
    } else if (drawn == 3) {
        mapped = engine::Random::Range(6, 11);
    }
    if (JACKPOT_Multiples.empty()) JACKPOT_Multiples = RefillJackpotBag();
    return mapped;
}

void PlayerStatusData::UpdateEverything() {
    Recorder.UpdateLastLogin();
    UpdateMercyLimit();
}

void PlayerStatusData::UpdateMercyLimit() {
    // Integer division: levels 0 to 19 give 1, level 20 gives 2 and level 45 gives 3.
    TotalTimesForMercyGift = CurrentFinishedLevelIndex / _mercyLimitInterval + 1;
}
