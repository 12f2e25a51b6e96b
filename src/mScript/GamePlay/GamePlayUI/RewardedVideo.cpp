/*
 * Reports a video as ready when the ad manager exists and has one loaded.
 */
#include "mScript/GamePlay/GamePlayUI/RewardedVideo.h"

#include "Scripts/AdManagerWrapper.h"

namespace RewardedVideo {

bool Ready() {
    return AdManagerWrapper::Instance != nullptr &&
           AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO);
}

}  // namespace RewardedVideo
