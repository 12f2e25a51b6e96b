/*
 * Shows, hides and animates a text banner. Show places a hidden banner and plays the icon and text
 * animations; on a visible one it swaps the message and replays only the text part. Most
 * references are tested before use, so a banner may lack parts such as the icon or mask.
 */
#include "mScript/Tutorial/TutorialBannerAni.h"

#include "engine/core/GameObject.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"

namespace {

void SetAlpha(engine::Graphic* g, float a) {
    engine::Color c = g->color();
    c.a = a;
    g->SetColor(c);
}

}  // namespace

void TutorialBannerAni::Awake() {
    // A reference that is already set wins over the panel on this object.
    if (!uiElement) uiElement = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
}

bool TutorialBannerAni::IsShown() const {
    // Without a panel this is false, so Show then takes the full path each time.
    return uiElement && uiElement->IsVisible();
}

void TutorialBannerAni::Show(const std::string& message, engine::Vector3 pos) {
    // The position is ignored here: a visible banner stays where it is.
    if (IsShown()) {
        if (text) text->SetText(message);
        PlayTextAnimation();
        return;
    }
    if (mask) {
        engine::Vector2 p = mask->anchoredPosition();
        // Only the height changes; the mask keeps its own x.
        p.y = pos.z;
        mask->SetAnchoredPosition(p);
    }
    if (PosTransform) PosTransform->SetAnchoredPosition({pos.x, pos.y});
    if (uiElement) uiElement->Show(true);
    if (text) text->SetText(message);
    PlayFullAnimation();
}

void TutorialBannerAni::Hide() {
    if (uiElement) uiElement->Hide();
}

void TutorialBannerAni::ShowArrows(bool b) {
    if (arrows) arrows->SetActive(b);
}

void TutorialBannerAni::PlayFullAnimation() {
    if (icon) {
        engine::Image* im = icon.get();
        engine::Tween::Kill(im);
        // The fade runs on the image and the scale on its transform, so each target needs its own
        // kill before a replay.
        engine::Tween::Kill(im->transform());
        SetAlpha(im, 0.0f);
        im->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::UITween::Fade(im, 1.0f, aniTime).SetEase(engine::Ease::OutBack);
        engine::Tween::Scale(im->transform(), 1.0f, aniTime).SetEase(engine::Ease::OutBack);
    }
    PlayTextAnimation();
}

void TutorialBannerAni::PlayTextAnimation() {
    // Back to the closed strip first, as the update below only writes sizes wider than this.
    if (takeBg) takeBg->SetSizeDelta(takeBgInitSize);
    if (mask) {
        engine::RectTransform* m = mask.get();
        engine::Tween::Kill(m);
        m->SetSizeDelta({0.0f, 180.0f});
        // The callback uses copies, so it does not read the banner's fields while the tween runs.
        engine::Ref<engine::RectTransform> maskRef = mask;
        engine::Ref<engine::RectTransform> bg = takeBg;
        const float closedWidth = takeBgInitSize.x;
        // The strip grows with the mask (overshoot included) and never below its closed width.
        engine::UITween::Size(m, maskSize, aniTime)
            .SetEase(engine::Ease::OutBack)
            .OnUpdate(this, [maskRef, bg, closedWidth] {
                // With the default sizes, a mask 40 wide leaves the strip at 60 by 244, while one
                // 415 wide passes its whole size on, height included.
                if (maskRef && bg && maskRef->sizeDelta().x > closedWidth)
                    bg->SetSizeDelta(maskRef->sizeDelta());
            });
    }
    if (text) {
        engine::Text* t = text.get();
        engine::Tween::Kill(t);
        // Start transparent so that a replaced message fades in again.
        SetAlpha(t, 0.0f);
        engine::UITween::Fade(t, 1.0f, aniTime);
    }
}

// The strings are the names templates use; renaming a member does not rename its template field.
VI_TEMPLATE_COMPONENT(TutorialBannerAni, f.Field("uiElement", &TutorialBannerAni::uiElement);
                      f.Field("PosTransform", &TutorialBannerAni::PosTransform);
                      f.Field("text", &TutorialBannerAni::text); f.Field("icon", &TutorialBannerAni::icon);
                      f.Field("mask", &TutorialBannerAni::mask);
                      f.Field("takeBg", &TutorialBannerAni::takeBg);
                      f.Field("aniTime", &TutorialBannerAni::aniTime);
                      f.Field("maskSize", &TutorialBannerAni::maskSize);
                      f.Field("takeBgInitSize", &TutorialBannerAni::takeBgInitSize);
                      f.Field("arrows", &TutorialBannerAni::arrows));
