#include "mScript/GamePlay/GamePlayUI/RewardedVideo.h"

namespace RewardedVideo {

// The advertising facade is not part of the build yet: no video is ever ready.
bool Ready() {
    return false;
}

}  // namespace RewardedVideo
