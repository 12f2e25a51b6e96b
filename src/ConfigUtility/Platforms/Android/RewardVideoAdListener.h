#pragma once

#include "ConfigUtility/Common/IRewardVideoAdListener.h"
#include "platform/java/Java.h"

namespace ConfigUtility {

// Implements the Java interface "com.utility.ad.rewarded.RewardedAdListener" for the SDK; called on the SDK's
// thread.
class RewardVideoAdListener : public platform::JavaProxy, public IRewardVideoAdListener {
  public:
    RewardVideoAdListener() : platform::JavaProxy("com.utility.ad.rewarded.RewardedAdListener") {}

    AdEventHandler& OnSuccess() override { return _OnSuccess; }
    AdEventHandler& OnFailure() override { return _OnFailure; }
    AdEventHandler& OnShow() override { return _OnShow; }
    AdEventHandler& OnFinishWithReward() override { return _OnFinishWithReward; }
    AdEventHandler& OnClick() override { return _OnClick; }
    AdEventHandler& OnDismiss() override { return _OnDismiss; }

    platform::JavaValue Invoke(std::string_view method, const platform::JavaArgs& args) override;

  private:
    // The sender of its events: the listener as the facade holds it.
    const void* Sender() const { return static_cast<const IRewardVideoAdListener*>(this); }
    AdEventHandler _OnSuccess;
    AdEventHandler _OnFailure;
    AdEventHandler _OnShow;
    AdEventHandler _OnFinishWithReward;
    AdEventHandler _OnClick;
    AdEventHandler _OnDismiss;
};

}  // namespace ConfigUtility
