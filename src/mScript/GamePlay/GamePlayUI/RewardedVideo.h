#pragma once

// Whether a rewarded video is ready (the double-coins offer and the video add-cards panel ask).
namespace RewardedVideo {
bool Ready();
}
