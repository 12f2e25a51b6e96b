#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {
struct Sprite;
}

// The map button with a progress ring that reopens the download windows.
class DownloadInfoButton : public engine::Component {
  public:
    static DownloadInfoButton* Instance;

    float progressImage = 0.0f;
    // Sprite on the ring: 0 normal, 1 error.
    int progressSprite = 0;
    // Marks: 0 done, 1 error.
    std::array<bool, 2> logos = {false, false};
    bool erro = false;
    bool shown = false;

    // What shows the fields on screen; each may be empty (headless tests).
    struct View {
        // The button itself, shown while `shown`.
        engine::Ref<engine::GameObject> button;
        engine::Ref<engine::Image> progressImage;
        std::array<const engine::Sprite*, 2> progressSprites{};
        std::array<engine::Ref<engine::GameObject>, 2> logos;
    };
    View view;

    void Show(bool b, bool reset);
    void OnClick();
    static void ResetStatics();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The fields follow the priority download.
    void Follow();
    void ApplyView();
};
