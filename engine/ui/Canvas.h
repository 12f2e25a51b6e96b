#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderNode.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A UI surface. A root canvas is fitted to the window by a 1920x1080 reference that matches the
// height (never letterboxed: a wider window shows more width). Its object needs a RectTransform.
class Canvas : public RenderNode {
  public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    Canvas();

    RenderMode renderMode() const { return _mode; }
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const { return _camera.get(); }
    void SetWorldCamera(Camera* camera);
    Drawn<float> planeDistance = 100.0f;

    const std::string& sortingLayerName() const { return _layerName; }
    void SetSortingLayerName(std::string name);
    int sortingLayerValue() const;
    int sortingOrder() const { return _order; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return _override; }
    void SetOverrideSorting(bool on);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    RectTransform* rectTransform() const;
    // Fits a root canvas's rect and transform to the screen (the frame does this before drawing).
    void FitToScreen();

  protected:
    const std::type_info* quietClass() const override { return &typeid(Canvas); }

  private:
    RenderMode _mode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _camera;
    std::string _layerName = "Default";
    mutable int _layerValue = -1;
    int _order = 0;
    bool _override = false;
};

}  // namespace engine
