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
    const std::type_info* quietClass() const override { return &typeid(ContentSizeFitter); }
};

}  // namespace engine
