#pragma once

#include <array>

#include "engine/core/Component.h"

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

    void Show(bool b, bool reset);
    void OnClick();
    static void ResetStatics();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
