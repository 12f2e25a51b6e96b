/*
 * Exposes reward video events by reference. Finishing with a reward and being dismissed are
 * separate events, so a dismissal alone does not signal a reward.
 */
#pragma once

#include "ConfigUtility/Common/AdEventArgs.h"

namespace ConfigUtility {

class IRewardVideoAdListener {
  public:
    virtual ~IRewardVideoAdListener() = default;
    virtual AdEventHandler& OnSuccess() = 0;
    virtual AdEventHandler& OnFailure() = 0;
    virtual AdEventHandler& OnShow() = 0;
    virtual AdEventHandler& OnFinishWithReward() = 0;
    virtual AdEventHandler& OnClick() = 0;
    virtual AdEventHandler& OnDismiss() = 0;
};

}  // namespace ConfigUtility
