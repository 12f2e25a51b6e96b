#pragma once

#include "AtlasBuilder.h"

// The settings panel's icons, the portrait picker's frames, hat, locks, new mark and selection
// frame, the share window's channel icons and badges, the welfare offers' logos and banner and the
// finished-game trophy, in the interface atlas.
class SettingsArt {
  public:
    static void AddTo(AtlasBuilder& ui);
    // Window-sized pictures in an atlas of their own: the welfare offers' backgrounds and the guide's
    // pages.
    static AtlasBuilder Pictures();
};
