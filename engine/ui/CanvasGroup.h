#pragma once

#include "engine/render/RenderNode.h"

namespace engine {

// Alpha and input settings for everything under it.
class CanvasGroup : public RenderNode {
  public:
    CanvasGroup() : RenderNode(Kind::CanvasGroup) {}

    float alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

  protected:
    const std::type_info* quietClass() const override { return &typeid(CanvasGroup); }

  private:
    float _alpha = 1.0f;
};

}  // namespace engine
