#pragma once

#include "ConfigUtility/Common/IInterstitialAdListener.h"
#include "platform/java/Java.h"

namespace ConfigUtility {

// Implements the Java interface "com.utility.ad.interstitial.InterstitialAdListener" for the SDK; called on
// the SDK's thread.
class InterstitialAdListener : public platform::JavaProxy, public IInterstitialAdListener {
  public:
    InterstitialAdListener() : platform::JavaProxy("com.utility.ad.interstitial.InterstitialAdListener") {}

    AdEventHandler& OnSuccess() override { return _OnSuccess; }
    AdEventHandler& OnFailure() override { return _OnFailure; }
    AdEventHandler& OnShow() override { return _OnShow; }
    AdEventHandler& OnClick() override { return _OnClick; }
    AdEventHandler& OnDismiss() override { return _OnDismiss; }

    platform::JavaValue Invoke(std::string_view method, const platform::JavaArgs& args) override;

  private:
    // The sender of its events: the listener as the facade holds it.
    const void* Sender() const { return static_cast<const IInterstitialAdListener*>(this); }
    AdEventHandler _OnSuccess;
    AdEventHandler _OnFailure;
    AdEventHandler _OnShow;
    AdEventHandler _OnClick;
    AdEventHandler _OnDismiss;
};

}  // namespace ConfigUtility
