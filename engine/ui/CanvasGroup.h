#pragma once

#include "engine/core/Redraw.h"
#include "engine/render/RenderNode.h"

namespace engine {

// Alpha and input settings for everything under it.
class CanvasGroup : public RenderNode {
  public:
    CanvasGroup() : RenderNode(Kind::CanvasGroup) {}
    ~CanvasGroup() override {
        if (_ignoreParentGroups) --s_ignoring;
    }

    float alpha() const { return _alpha; }
    void SetAlpha(float a) { Redraw::Set(_alpha, a < 0 ? 0.0f : (a > 1 ? 1.0f : a)); }
    bool interactable = true;
    bool blocksRaycasts = true;
    // Its alpha and input settings replace those of the groups above instead of combining.
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) {
        if (on == _ignoreParentGroups) return;
        _ignoreParentGroups = on;
        s_ignoring += on ? 1 : -1;
        Redraw::Request();
    }
    // Some group ignores its parents: only then can something show under a transparent group.
    static bool anyIgnoringParents() { return s_ignoring > 0; }

  protected:
    const std::type_info* quietClass() const override { return &typeid(CanvasGroup); }

  private:
    float _alpha = 1.0f;
    bool _ignoreParentGroups = false;
    static inline int s_ignoring = 0;
};

}  // namespace engine
