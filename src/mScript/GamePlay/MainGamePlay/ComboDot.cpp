/*
 * Shows one mark at a time, one of six images or a number text, and sets how opaque it is.
 * CurrentImage is the shared state: ShowOneMark uses it to know what to hide and then stores the
 * new kind, and the two opacity methods use it to find the graphic. A new mark starts dim, so a
 * dot that has to be lit needs SetCurrentImageOpacity after ShowOneMark.
 */
#include "mScript/GamePlay/MainGamePlay/ComboDot.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"

namespace {
constexpr float kDim = 0.45f;

void Hide(engine::Graphic* g) {
    if (g == nullptr) return;
    g->SetColor(engine::Color(1, 1, 1, 1));
    g->gameObject()->SetActive(false);
}
}  // namespace

engine::Image* ComboDot::ImageOf(int type) const {
    switch (type) {
        case 1:
            return _redDot.get();
        case 2:
            return _blackDot.get();
        case 3:
            return _spade.get();
        case 4:
            return _club.get();
        case 5:
            return _diamond.get();
        case 6:
            return _heart.get();
        default:
            return nullptr;
    }
}

void ComboDot::ShowOneMark(int type, const std::string& CardNum) {
    engine::Image* shown = ImageOf(CurrentImage);
    // If the old image is still active, hiding it is enough. Otherwise everything is swept: on the
    // first call, for kind 0, which leaves the dot blank, and after a number, since ImageOf(7) is
    // null.
    if (type != 0 && shown != nullptr && shown->gameObject()->activeSelf()) {
        Hide(shown);
    } else {
        for (int i = 1; i <= 6; ++i)
            Hide(ImageOf(i));
        Hide(_CardNum.get());
    }
    CurrentImage = type;
    if (engine::Image* image = ImageOf(type)) {
        image->gameObject()->SetActive(true);
        image->SetColor(engine::Color(1, 1, 1, kDim));
    } else if (type == 7 && !CardNum.empty() && _CardNum) {
        _CardNum->gameObject()->SetActive(true);
        _CardNum->SetText(CardNum);
        _CardNum->SetColor(engine::Color(1, 1, 1, kDim));
    }
}

void ComboDot::SetCurrentImageOpacity(float opacity) {
    engine::Graphic* g =
        CurrentImage == 7 ? static_cast<engine::Graphic*>(_CardNum.get()) : ImageOf(CurrentImage);
    if (g != nullptr) g->SetColor(engine::Color(1, 1, 1, opacity));
}

float ComboDot::CurrentOpacity() const {
    const engine::Graphic* g =
        CurrentImage == 7 ? static_cast<const engine::Graphic*>(_CardNum.get()) : ImageOf(CurrentImage);
    // A dot with no mark reports 0.
    return g != nullptr ? g->color().a : 0.0f;
}

VI_TEMPLATE_COMPONENT(ComboDot, f.Ref("_redDot", &ComboDot::_redDot);
                      f.Ref("_blackDot", &ComboDot::_blackDot); f.Ref("_spade", &ComboDot::_spade);
                      f.Ref("_club", &ComboDot::_club); f.Ref("_diamond", &ComboDot::_diamond);
                      f.Ref("_heart", &ComboDot::_heart); f.Ref("_CardNum", &ComboDot::_CardNum););
