#pragma once

namespace engine {

class RectTransform;

// Lays out groups and size fitters, innermost first so content sizes reach the outer groups.
class LayoutRebuilder {
  public:
    // The subtree under `root` (and root itself), now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Every active group and fitter (the layout step of each frame).
    static void RebuildAll();
};

}  // namespace engine
