/*
 * Guides the player on the map through a light that shrinks onto a target, then an arrow and a
 * Skip button, and finally a callback. ShowTutorial starts the zoom, ZoomedIn takes over when it
 * completes, and HideTutorial opens the light again before calling back. The _shown flag ties
 * these together: it refuses a second show, a second hide and a late ZoomedIn. The object outlives
 * scenes, so a scene change either gives its canvas the new camera or drops whatever is showing.
 */
#include "mScript/Tutorial/InMapTutorial.h"

#include <algorithm>

#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/util/Log.h"
#include "mScript/Level/SceneTransitor.h"

InMapTutorial* InMapTutorial::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { InMapTutorial::ResetStatics(); }};

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Where the light and the arrow aim: the middle of a UI element, whatever its pivot.
engine::Vector3 Aim(engine::Transform* target) {
    if (auto* rt = dynamic_cast<engine::RectTransform*>(target)) {
        // A rect's x and y depend on the pivot: 100 wide with a central pivot has x -50 and middle
        // 0, with a left pivot x 0 and middle 50.
        const engine::Rect r = rt->rect();
        return rt->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
    }
    return target->position();
}
}  // namespace

void InMapTutorial::ResetStatics() {
    Instance = nullptr;
}

void InMapTutorial::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate in map tutorial");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    _currentCanvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    // The light is a dark mask with one round hole; its scale sizes the hole.
    if (HighLight)
        if (auto* mask = HighLight->GetComponent<engine::SpotlightMask>()) {
            // The hole's radius is 95 times the scale: 190 units at scale 2, 1900 at full light.
            mask->ClearHoles();
            mask->AddCircleHole({0.0f, 0.0f}, kLightRadius);
        }
}

void InMapTutorial::Start() {
    if (SceneTransitor* t = SceneTransitor::Instance())
        t->OnSceneTransition.Add(this, &InMapTutorial::OnSceneTransition);
}

void InMapTutorial::OnDestroy() {
    // A duplicate destroyed in Awake must not clear the pointer to the one that stays.
    if (Instance == this) Instance = nullptr;
}

void InMapTutorial::Block(bool on) {
    if (Instance != nullptr && Instance->InvisualBlock) Instance->InvisualBlock->SetActive(on);
}

bool InMapTutorial::Blocking() {
    return Instance != nullptr && Instance->InvisualBlock && Instance->InvisualBlock->activeSelf();
}

void InMapTutorial::OnSceneTransition(SceneType type) {
    if (type == SceneType::AreaType)
        StartRoutine(AttachCamera());
    else
        Drop();
}

void InMapTutorial::Drop() {
    // The blocker is lifted even when no tutorial is showing, since it is switched separately
    // through Block.
    Block(false);
    if (!_shown) return;
    _shown = false;
    _zoom.Kill();
    tempAction = nullptr;
    SetActive(TutorialArrowObject, false);
    SetActive(DarkMaskedImage, false);
    if (SkipButton) SkipButton->gameObject()->SetActive(false);
    if (tutorialBanner) tutorialBanner->Hide();
    if (HighLight) HighLight->SetLocalScale({kFullLight, kFullLight, 1.0f});
}

engine::Routine InMapTutorial::AttachCamera() {
    auto waiting = [] {
        SceneTransitor* t = SceneTransitor::Instance();
        return engine::Camera::main() == nullptr || (t != nullptr && t->IsInit);
    };
    // Waits frame by frame until there is a main camera and the transitor's IsInit is false.
    while (waiting())
        co_await engine::Wait::Frame();
    if (_currentCanvas) _currentCanvas->SetWorldCamera(engine::Camera::main());
}

void InMapTutorial::ShowTutorial(engine::Transform* targetTransform, const std::string& stringToShow,
                                 engine::Vector2 pos, float size, float z, bool ShowSkipButton,
                                 std::function<void()> method, float sizeY) {
    (void)ShowSkipButton;  // Skip is always offered.
    if (_shown) return;
    _shown = true;
    // Kept from the start, so a tutorial closed while the light still zooms in calls back too.
    tempAction = std::move(method);
    // Kept for the end of the zoom, when ZoomedIn aims the arrow; if the reference is empty by
    // then, the arrow is not moved.
    _target = engine::Ref<engine::Transform>(targetTransform);
    if (HighLight) {
        if (targetTransform != nullptr) HighLight->SetPosition(Aim(targetTransform));
        HighLight->SetLocalScale({kFullLight, kFullLight, 1.0f});
        HighLight->gameObject()->SetActive(true);
    }
    SetActive(DarkMaskedImage, true);
    SetActive(TutorialArrowObject, false);
    if (SkipButton) SkipButton->gameObject()->SetActive(false);
    // Size 2 with sizeY 0 ends as a circle at scale 2 by 2; with sizeY 3 it ends as an oval, 2 by
    // 3.
    const engine::Vector3 end{size, sizeY != 0.0f ? sizeY : size, 1.0f};
    if (!HighLight) {
        ZoomedIn(targetTransform, z);
        return;
    }
    auto zoom = engine::Sequence::Create();
    zoom.Append(engine::Tween::Scale(HighLight.get(), end, ZoomingTime));
    // The banner comes half a second before the zoom ends: at 0.5 for a ZoomingTime of 1. For
    // times under half a second the max keeps the moment at 0.
    zoom.InsertCallback(std::max(0.0f, ZoomingTime - 0.5f), this, [this, stringToShow, pos] {
        if (tutorialBanner) tutorialBanner->Show(stringToShow, {pos.x, pos.y, 0.0f});
    });
    zoom.OnComplete(this, [this, z] { ZoomedIn(_target.get(), z); });
    _zoom = zoom;
}

void InMapTutorial::ZoomedIn(engine::Transform* target, float z) {
    if (!_shown) return;
    if (TutorialArrowObject) {
        if (target != nullptr) TutorialArrowObject->transform()->SetPosition(Aim(target));
        TutorialArrowObject->transform()->SetLocalEulerAngles({0.0f, 0.0f, z});
        TutorialArrowObject->SetActive(true);
    }
    if (SkipButton) {
        SkipButton->gameObject()->SetActive(true);
        // The button is reused for each tutorial, so without this every show would add one more
        // listener.
        SkipButton->onClick.RemoveAll();
        SkipButton->onClick.Add(this, [this] { HideTutorial(nullptr); });
    }
}

void InMapTutorial::HideTutorial(std::function<void()> method) {
    if (!_shown) return;
    // Cleared first, so a second tap during the closing animation does nothing and the callback
    // can open another tutorial.
    _shown = false;
    // A zoom still running never reaches the arrow and Skip.
    _zoom.Kill();
    SetActive(TutorialArrowObject, false);
    if (tutorialBanner) tutorialBanner->Hide();
    // A method given here replaces the stored one, which is then not run. The local copy is needed
    // because tempAction is emptied before the closing animation ends.
    std::function<void()> callback = method ? std::move(method) : tempAction;
    tempAction = nullptr;
    auto done = [this, callback] {
        SetActive(DarkMaskedImage, false);
        if (SkipButton) SkipButton->gameObject()->SetActive(false);
        if (callback) callback();
    };
    if (!HighLight) {
        done();
        return;
    }
    // Opening the light takes a tenth of the zoom time, 0.1 seconds for a ZoomingTime of 1. The
    // dark image stays until then.
    engine::Tween::Scale(HighLight.get(), {kFullLight, kFullLight, 1.0f}, ZoomingTime / 10.0f)
        .OnComplete(this, done);
}

// Shows the banner alone and leaves _shown untouched, so HideText is the call that closes it, not
// HideTutorial.
void InMapTutorial::ShowTutorialText(const std::string& text, engine::Vector3 pos) {
    if (tutorialBanner) tutorialBanner->Show(text, pos);
}

void InMapTutorial::HideText() {
    if (tutorialBanner) tutorialBanner->Hide();
}

VI_TEMPLATE_COMPONENT(InMapTutorial, f.Ref("DarkMaskedImage", &InMapTutorial::DarkMaskedImage);
                      f.Ref("HighLight", &InMapTutorial::HighLight);
                      f.Ref("TutorialArrowObject", &InMapTutorial::TutorialArrowObject);
                      f.Field("ZoomingTime", &InMapTutorial::ZoomingTime);
                      f.Ref("tutorialBanner", &InMapTutorial::tutorialBanner);
                      f.Ref("InvisualBlock", &InMapTutorial::InvisualBlock);
                      f.Ref("SkipButton", &InMapTutorial::SkipButton););
