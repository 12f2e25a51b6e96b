/*
 * Edits a line of UTF-8 text while focused. Focus begins in ActivateInputField, and a finishing
 * key, a deselect, a disable or a direct call all leave it through EndEdit, which reports the
 * final text. _text holds the real value; Refresh copies it to the label, adding the caret there
 * only, and shows or hides the placeholder.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void PopUtf8(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        // Stops after removing a lead or ASCII byte, so a multi-byte character goes in one step.
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

void InputField::SetText(std::string text) {
    // Unchanged text raises no event, so a handler that sets the same text again cannot loop.
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    _focused = true;
    EventSystem::SetSelectedGameObject(gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the selection changes: should that call OnDeselect, the edit is not ended a
    // second time.
    _focused = false;
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!_focused) ActivateInputField();
}

void InputField::OnDeselect() {
    if (_focused) EndEdit();
}

void InputField::OnDisable() {
    if (_focused) EndEdit();
}

void InputField::Update() {
    if (!_focused) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit();
        return;
    }
    std::string t = _text;
    if (Input::GetKeyDown(KeyCode::Backspace)) PopUtf8(t);
    for (char c : Input::inputString()) {
        if (c == '\n' || c == '\r') continue;
        // Only a byte that starts a character can hit the limit; continuation bytes pass, so an
        // accepted character is completed. With limit 3 and "ab", a two-byte letter still fits.
        if (characterLimit > 0 && Utf8Length(t + c) > static_cast<size_t>(characterLimit) &&
            (static_cast<unsigned char>(c) & 0xC0) != 0x80)
            break;
        t.push_back(c);
    }
    if (t != _text) {
        _text = std::move(t);
        onValueChanged.Invoke(_text);
    }
    // The caret blinks; the label only changes when the shown text does.
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = _textComponent.get()) {
        std::string shown = _text;
        if (_focused && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f) shown += "|";
        t->SetSupportRichText(false);
        t->SetText(shown);
    }
    if (Graphic* p = _placeholder.get()) p->SetEnabled(_text.empty() && !_focused);
}

}  // namespace engine
