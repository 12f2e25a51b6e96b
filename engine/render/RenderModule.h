#pragma once

namespace engine {

// Hooks drawing and input into the engine's frame (input step, layout, render). Registered on
// first use.
class RenderModule {
  public:
    static void Register();
};

}  // namespace engine
