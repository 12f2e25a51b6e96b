/*
 * Keeps a list of live fitters, joined in the constructor and left in the destructor, and resizes
 * a fitter's own rect to the size LayoutGroup::ChildSize measures for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<ContentSizeFitter*>& Fitters() {
    static std::vector<ContentSizeFitter*> fitters;
    return fitters;
}
}  // namespace

ContentSizeFitter::ContentSizeFitter() {
    Fitters().push_back(this);
}

ContentSizeFitter::~ContentSizeFitter() {
    std::erase(Fitters(), this);
}

const std::vector<ContentSizeFitter*>& ContentSizeFitter::all() {
    return Fitters();
}

void ContentSizeFitter::Fit() {
    auto* rt = transform()->asRect();
    if (!rt) return;
    Vector2 want = LayoutGroup::ChildSize(rt);
    // MinSize and PreferredSize take the same path: either one applies the measured size on its
    // axis.
    if (horizontalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
    if (verticalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
}

}  // namespace engine
