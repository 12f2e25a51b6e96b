/*
 * Sways the parts of a tree with endless yoyo rotations and plays a punch on the first child when
 * the tree is pressed. Start records the resting angles before StartRotate sets the parts moving,
 * and StartRotate can be run again later, from a template or through the ResetAngle flag.
 */
#include "mScript/UI/AnimationScript/TreeAnimation.h"

#include <string>

#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"

void TreeAnimation::Start() {
    if (static_cast<int>(TreeImages.size()) > kMaxParts)
        engine::Log::Warning(gameObject()->name() + ": a tree has at most 7 parts, this one " +
                             std::to_string(TreeImages.size()));
    // Sized to the parts, so a tree with more of them than planned cannot write past the end.
    StartAngle.assign(TreeImages.size(), 0.0f);
    for (std::size_t i = 0; i < TreeImages.size(); ++i)
        if (TreeImages[i]) StartAngle[i] = TreeImages[i]->localEulerAngles().z;
    // Kept after it completes and created paused, so one tween serves every tap through Restart.
    if (transform()->childCount() > 0)
        clickAni = engine::Tween::PunchScale(transform()->GetChild(0), {-0.1f, 0.1f, 0.0f}, 0.5f, 10, 1.0f)
                       .SetAutoKill(false)
                       .Pause();
    StartRotate();
}

void TreeAnimation::StartRotate() {
    for (std::size_t i = 0; i < TreeImages.size(); ++i) {
        engine::Transform* part = TreeImages[i].get();
        if (part == nullptr || i >= RotationAngle.size() || i >= RotationDuratrion.size()) continue;
        // On a second run the part may be mid-sway. Ending the old tween and going back to the
        // recorded z keeps the sway between rest and RotationAngle, rather than starting from
        // whatever angle it had reached.
        engine::Tween::Kill(part);
        engine::Vector3 e = part->localEulerAngles();
        part->SetLocalEulerAngles({e.x, e.y, i < StartAngle.size() ? StartAngle[i] : e.z});
        engine::Tween::LocalRotate(part, {0.0f, 0.0f, RotationAngle[i]}, RotationDuratrion[i])
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void TreeAnimation::OnPointerDown(engine::PointerEventData&) {
    clickAni.Restart();
}

void TreeAnimation::Update() {
    // A one-shot request: the flag is cleared before the restart, so setting it once restarts the
    // sway once.
    if (!ResetAngle) return;
    ResetAngle = false;
    StartRotate();
}

VI_TEMPLATE_COMPONENT(TreeAnimation, f.Field("TreeImages", &TreeAnimation::TreeImages);
                      f.Field("RotationAngle", &TreeAnimation::RotationAngle);
                      f.Field("RotationDuratrion", &TreeAnimation::RotationDuratrion);
                      f.Field("ResetAngle", &TreeAnimation::ResetAngle);
                      f.Method("StartRotate", &TreeAnimation::StartRotate););
