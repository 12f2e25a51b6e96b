#pragma once

#include <string>
#include <string_view>

namespace engine {

// Which SDL renderer suits the machine: OpenGL where the GL driver is a hardware one, SDL's own
// software renderer where GL would be a software rasteriser (it draws our frames faster and with
// a fraction of the memory) or is missing. A driver named in SDL_RENDER_DRIVER always wins.
class RendererChoice {
  public:
    struct Plan {
        std::string driver;    // "software", "opengl" or what was asked for
        bool checkGl = false;  // open OpenGL, then fall back if its driver turns out to be software
        std::string reason;
    };

    // asked: the driver named by the user (empty: choose); forcedSoftware: the GL library is told to
    // rasterise in software (LIBGL_ALWAYS_SOFTWARE); gpuDevice: the machine shows a GPU device.
    static Plan Decide(const std::string& asked, bool forcedSoftware, bool gpuDevice);
    // The GL_RENDERER text of a software rasteriser (llvmpipe, softpipe, swrast and the like).
    static bool IsSoftwareRasteriser(std::string_view glRenderer);

    // Facts of this machine for Decide.
    static bool GlForcedToSoftware();
    static bool GpuDevicePresent();
};

}  // namespace engine
