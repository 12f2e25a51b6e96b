#pragma once

namespace platform {

// The stand-in advertisement's window.
class AdOverlayTemplate {
  public:
    static void Register();
};

}  // namespace platform
