#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Sizes its own rect to what its layout group or graphic prefers.
class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ContentSizeFitter();
    ~ContentSizeFitter() override;
    void Fit();
    static const std::vector<ContentSizeFitter*>& all();

  protected:
    bool wantsUpdates() const override { return false; }
};

}  // namespace engine
