#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line text entry. A click focuses it; typing edits; Return or Escape or a click elsewhere
// ends the edit (onEndEdit).
class InputField : public Component, public IPointerClickHandler, public IDeselectHandler {
  public:
    const std::string& text() const { return _text; }
    void SetText(std::string text);
    Text* textComponent() const { return _textComponent.get(); }
    void SetTextComponent(Text* t) { _textComponent = t; }
    Graphic* placeholder() const { return _placeholder.get(); }
    void SetPlaceholder(Graphic* g) { _placeholder = g; }
    // 0: no limit (in characters).
    int characterLimit = 0;
    bool interactable = true;

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void Refresh();
    void EndEdit();

    std::string _text;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    bool _focused = false;
};

}  // namespace engine
