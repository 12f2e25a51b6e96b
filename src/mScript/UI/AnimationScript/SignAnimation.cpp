/*
 * Runs the wiggle of a badge as one endless tween sequence held in temp. StartJump poses the badge
 * and builds the sequence; StopJump kills it, and the kill handler puts the badge back and empties
 * temp. SequenceStatus reads temp, so SetShown can leave a running wiggle alone.
 */
#include "mScript/UI/AnimationScript/SignAnimation.h"

#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"

namespace {

VI_TEMPLATE_COMPONENT(SignAnimation, f.Field("SignJump", &SignAnimation::SignJump));

}  // namespace

void SignAnimation::StartJump() {
    // The old cycle has to end first: its kill handler moves the badge and empties temp, which
    // would undo the set-up below.
    if (temp.IsActive()) temp.Kill();
    engine::RectTransform* badge = SignJump.get();
    if (!badge) return;
    badge->SetPivot({0.5f, 0.0f});
    badge->SetAnchoredPosition({0.0f, -18.0f});
    badge->SetLocalRotation(engine::Quaternion::identity());
    DefaultPosition = badge->localPosition();

    temp = engine::Sequence::Create();
    // One cycle lasts 2 + 1/12 + 5 × 1/6 + 1/12 = 3 s. Five yoyo swings, an odd number, end at
    // -kAngle, and the last step turns back to 0.
    temp.AppendInterval(kPause)
        .Append(engine::Tween::LocalRotate(badge, {0, 0, kAngle}, 1.0f / 12.0f))
        .Append(engine::Tween::LocalRotate(badge, {0, 0, -kAngle}, 1.0f / 6.0f)
                    .SetLoops(kSwings, engine::LoopType::Yoyo))
        .Append(engine::Tween::LocalRotate(badge, {0, 0, 0}, 1.0f / 12.0f))
        .SetLoops(-1, engine::LoopType::Restart)
        .OnKill(this, &SignAnimation::OnWiggleKilled);
}

void SignAnimation::StopJump() {
    if (temp.IsActive() && temp.IsPlaying()) temp.Kill();
}

bool SignAnimation::SequenceStatus() const {
    return temp.IsActive() && temp.IsPlaying();
}

void SignAnimation::OnWiggleKilled() {
    if (engine::RectTransform* badge = SignJump.get()) {
        badge->SetLocalPosition(DefaultPosition);
        badge->SetLocalRotation(engine::Quaternion::identity());
    }
    temp = engine::Sequence();
}

void SignAnimation::SetShown(bool on) {
    if (on) {
        gameObject()->SetActive(true);
        if (!SequenceStatus()) StartJump();
        return;
    }
    StopJump();
    gameObject()->SetActive(false);
}
