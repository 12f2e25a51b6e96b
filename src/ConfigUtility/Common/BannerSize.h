/*
 * Lists the banner sizes, numbered 1 to 6; 0 names none.
 */
#pragma once

namespace ConfigUtility {

enum class BannerSize {
    Banner_Smart = 1,
    Banner_Height_50 = 2,
    Banner_Height_90 = 3,
    Banner_320_50 = 4,
    Banner_768_90 = 5,
    Banner_Adaptive = 6,
};

}  // namespace ConfigUtility
