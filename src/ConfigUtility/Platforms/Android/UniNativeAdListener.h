#pragma once

#include "ConfigUtility/Common/IUniNativeAdListener.h"
#include "platform/java/Java.h"

namespace ConfigUtility {

// Implements the Java interface "com.utility.ad.nativead.UniNativeAdListener" for the SDK; called on the
// SDK's thread.
class UniNativeAdListener : public platform::JavaProxy, public IUniNativeAdListener {
  public:
    UniNativeAdListener() : platform::JavaProxy("com.utility.ad.nativead.UniNativeAdListener") {}

    AdEventHandler& OnSuccess() override { return _OnSuccess; }
    AdEventHandler& OnFailure() override { return _OnFailure; }
    AdEventHandler& OnClick() override { return _OnClick; }
    AdEventHandler& OnShow() override { return _OnShow; }
    AdEventHandler& OnMediaDownloaded() override { return _OnMediaDownloaded; }

    platform::JavaValue Invoke(std::string_view method, const platform::JavaArgs& args) override;

  private:
    // The sender of its events: the listener as the facade holds it.
    const void* Sender() const { return static_cast<const IUniNativeAdListener*>(this); }
    AdEventHandler _OnSuccess;
    AdEventHandler _OnFailure;
    AdEventHandler _OnClick;
    AdEventHandler _OnShow;
    AdEventHandler _OnMediaDownloaded;
};

}  // namespace ConfigUtility
