/*
 * Picks a render driver by ruling cases out in order: a named driver, software GL by environment,
 * no GPU device, and otherwise OpenGL with checkGl set, since a device node alone does not prove
 * that the GL driver is a hardware one.
 */
#include "engine/render/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

RendererChoice::Plan RendererChoice::Decide(const std::string& asked, bool forcedSoftware, bool gpuDevice) {
    if (!asked.empty()) return {asked, false, "as asked"};
    if (forcedSoftware) return {"software", false, "LIBGL_ALWAYS_SOFTWARE is set"};
    if (!gpuDevice) return {"software", false, "no GPU device"};
    return {"opengl", true, ""};
}

bool RendererChoice::IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string s(glRenderer);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    // "LLVM" alone is no sign: hardware drivers name the compiler they use too.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver"})
        if (s.find(name) != std::string::npos) return true;
    return false;
}

bool RendererChoice::GlForcedToSoftware() {
    const char* v = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty, "0" and "false" count as off; another value, such as "1", counts as on.
    if (!v || !*v) return false;
    std::string s(v);
    return s != "0" && s != "false";
}

bool RendererChoice::GpuDevicePresent() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code keeps a missing or unreadable directory from throwing: the loop then ends and
    // the NVIDIA nodes are tried.
    for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    // The proprietary NVIDIA driver may show only its own nodes.
    return fs::exists("/dev/nvidiactl", ec) || fs::exists("/dev/nvidia0", ec);
}

}  // namespace engine
