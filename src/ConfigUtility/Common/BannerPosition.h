/*
 * Names the two banner positions; numbering starts at 1, so 0 is neither.
 */
#pragma once

namespace ConfigUtility {

enum class BannerPosition { Top = 1, Bottom = 2 };

}  // namespace ConfigUtility
