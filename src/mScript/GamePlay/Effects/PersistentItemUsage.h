#pragma once

// Boosters whose use lasts for the rest of the level.
struct PersistentItemUsage {
    // The axe strikes again whenever a reed card is uncovered.
    bool StrongWindOn = false;
    bool ShowHint = false;
};
