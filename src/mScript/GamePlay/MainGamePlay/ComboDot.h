#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One dot of the master sequence: a colour dot, a suit or a number.
class ComboDot : public engine::Component {
  public:
    engine::Ref<engine::Image> _redDot, _blackDot, _spade, _club, _diamond, _heart;
    engine::Ref<engine::Text> _CardNum;
    int CurrentImage = 0;

    void ShowOneMark(int type, const std::string& CardNum);
    void SetCurrentImageOpacity(float opacity);
    // The image shown for a mark kind (1..6), or null.
    engine::Image* ImageOf(int type) const;
    float CurrentOpacity() const;
};
