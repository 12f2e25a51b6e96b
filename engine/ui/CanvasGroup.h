#pragma once

#include "engine/core/Redraw.h"
#include "engine/render/RenderNode.h"

namespace engine {

// Alpha and input settings for everything under it.
class CanvasGroup : public RenderNode {
  public:
    CanvasGroup() : RenderNode(Kind::CanvasGroup) {}

    float alpha() const { return _alpha; }
    void SetAlpha(float a) { Redraw::Set(_alpha, a < 0 ? 0.0f : (a > 1 ? 1.0f : a)); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

  protected:
    const std::type_info* quietClass() const override { return &typeid(CanvasGroup); }
    // Whether it ignores the groups above decides the alpha drawn.
    bool DrawnFieldsChanged() override {
        bool changed = ignoreParentGroups != _seenIgnore;
        _seenIgnore = ignoreParentGroups;
        return changed;
    }

  private:
    float _alpha = 1.0f;
    bool _seenIgnore = false;
};

}  // namespace engine
