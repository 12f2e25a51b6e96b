#pragma once

#include "ConfigUtility/Common/IBannerAdListener.h"
#include "platform/java/Java.h"

namespace ConfigUtility {

// Implements the Java interface "com.utility.ad.view.AdViewListener" for the SDK; called on the SDK's thread.
class BannerAdListener : public platform::JavaProxy, public IBannerAdListener {
  public:
    BannerAdListener() : platform::JavaProxy("com.utility.ad.view.AdViewListener") {}

    AdEventHandler& OnSuccess() override { return _OnSuccess; }
    AdEventHandler& OnFailure() override { return _OnFailure; }
    AdEventHandler& OnClick() override { return _OnClick; }

    platform::JavaValue Invoke(std::string_view method, const platform::JavaArgs& args) override;

  private:
    // The sender of its events: the listener as the facade holds it.
    const void* Sender() const { return static_cast<const IBannerAdListener*>(this); }
    AdEventHandler _OnSuccess;
    AdEventHandler _OnFailure;
    AdEventHandler _OnClick;
};

}  // namespace ConfigUtility
