#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// What a tween is tagged with: a text or an object. A query by object matches tweens tagged with
// that object and tweens whose target it is. Objects are kept by id, so a destroyed one never aliases.
class TweenId {
  public:
    TweenId() = default;
    TweenId(std::string text) : _text(std::move(text)), _isText(true) {}   // NOLINT: implicit on purpose
    TweenId(std::string_view text) : _text(text), _isText(true) {}         // NOLINT
    TweenId(const char* text) : _text(text ? text : ""), _isText(true) {}  // NOLINT
    TweenId(const Object* object) : _object(object ? object->GetInstanceID() : 0) {}  // NOLINT
    template <class T>
    TweenId(const Ref<T>& object) : _object(object.id()) {}  // NOLINT

    bool empty() const { return !_isText && _object == 0; }
    bool isText() const { return _isText; }
    const std::string& text() const { return _text; }
    InstanceId object() const { return _object; }

    friend bool operator==(const TweenId& a, const TweenId& b) {
        return a._isText == b._isText && a._object == b._object && a._text == b._text;
    }

  private:
    std::string _text;
    InstanceId _object = 0;
    bool _isText = false;
};

}  // namespace engine
