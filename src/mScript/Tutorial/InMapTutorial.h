#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "mScript/Level/SceneType.h"
#include "mScript/Tutorial/TutorialBannerAni.h"

// The map's spotlight tutorial: the screen darkens, a light zooms onto a feature's button, an
// arrow points at it and Skip (or a tap on the button) ends it. Made at boot and kept across
// scenes; it also holds the map's input blocker.
class InMapTutorial : public engine::Component {
  public:
    static InMapTutorial* Instance;

    engine::Ref<engine::GameObject> DarkMaskedImage;
    // Its scale is the light's size; 20 lights the whole screen.
    engine::Ref<engine::Transform> HighLight;
    engine::Ref<engine::GameObject> TutorialArrowObject;
    float ZoomingTime = 1.0f;
    engine::Ref<TutorialBannerAni> tutorialBanner;
    // A full-screen invisible object that swallows taps on the map while active.
    engine::Ref<engine::GameObject> InvisualBlock;
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::Canvas> _currentCanvas;
    bool _shown = false;
    std::function<void()> tempAction;

    // `stringToShow` is already translated; sizeY 0 means the same as size. Dropped while one shows.
    void ShowTutorial(engine::Transform* targetTransform, const std::string& stringToShow,
                      engine::Vector2 pos, float size, float z, bool ShowSkipButton,
                      std::function<void()> method, float sizeY);
    // Closes the shown one; `method`, or else the one it was shown with, runs once the light is out.
    void HideTutorial(std::function<void()> method);
    void ShowTutorialText(const std::string& text, engine::Vector3 pos);
    void HideText();

    // Switches the map's input blocker.
    static void Block(bool on);
    static bool Blocking();

    static constexpr float kFullLight = 20.0f;
    // The light's radius at scale 1, in canvas units.
    static constexpr float kLightRadius = 95.0f;

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnSceneTransition(SceneType type);
    engine::Routine AttachCamera();
    void ZoomedIn(engine::Transform* target, float z);
    // Takes a tutorial down at once without its callback: the map that asked for it is gone.
    void Drop();

    engine::Tween _zoom;
    engine::Ref<engine::Transform> _target;
};
