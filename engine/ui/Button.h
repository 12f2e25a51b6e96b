#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A clickable element. Clicks reach onClick only while it and every canvas group above it are
// interactable; Invoke calls the listeners from code regardless.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  public:
    Event<> onClick;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    bool IsInteractable() const;
    void Invoke() { onClick.Invoke(); }

    // The graphic tinted on press; the image on the same object unless set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { _target = g; }
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.7f};

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

  protected:
    void OnEnable() override { ApplyTint(); }
    const std::type_info* quietClass() const override { return &typeid(Button); }

  private:
    void ApplyTint();
    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _target;
};

}  // namespace engine
