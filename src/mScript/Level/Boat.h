#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

class MainCharacter;

// The island's boat: it takes the character to the next or the previous island with waves, or
// sails out and in on the very first trip.
class Boat : public engine::Component {
  public:
    static Boat* Instance;

    engine::Ref<engine::Image> wave0;
    engine::Ref<engine::Image> wave1;
    engine::Ref<engine::CanvasGroup> cg;
    // Where the island builder put it, in world space.
    engine::Vector3 pos;

    void WavesToHide(std::function<void()> end);
    void TravelToHide(std::function<void()> end);
    void WavesToShow(std::function<void()> end);
    void TravelToShow(std::function<void()> end);
    void Hide();
    // The refusal blink; taps on the boat are ignored while it runs.
    void Fade(std::function<void()> callback);
    // Undoes a departure whose island was not on the device.
    void Restore();
    int RestoreCount() const { return _restored; }
    static void ResetStatics();

    // How far the boat sails on the first trip, in local units.
    static constexpr float kSailX = 100.0f;
    static constexpr float kSailY = -55.0f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    ::MainCharacter* Character() const;
    float Direction() const;
    void Alpha(engine::Image* image, float a);
    void Alpha(float a);

    int _restored = 0;
};
