/*
 * Exposes native ad events by reference for handlers to attach to; the media download has an event
 * separate from OnSuccess.
 */
#pragma once

#include "ConfigUtility/Common/AdEventArgs.h"

namespace ConfigUtility {

class IUniNativeAdListener {
  public:
    virtual ~IUniNativeAdListener() = default;
    virtual AdEventHandler& OnSuccess() = 0;
    virtual AdEventHandler& OnFailure() = 0;
    virtual AdEventHandler& OnClick() = 0;
    virtual AdEventHandler& OnShow() = 0;
    virtual AdEventHandler& OnMediaDownloaded() = 0;
};

}  // namespace ConfigUtility
