/*
 * Exposes banner events by reference, so handlers attach to the implementing listener's own event
 * objects.
 */
#pragma once

#include "ConfigUtility/Common/AdEventArgs.h"

namespace ConfigUtility {

class IBannerAdListener {
  public:
    virtual ~IBannerAdListener() = default;
    virtual AdEventHandler& OnSuccess() = 0;
    virtual AdEventHandler& OnFailure() = 0;
    virtual AdEventHandler& OnClick() = 0;
};

}  // namespace ConfigUtility
