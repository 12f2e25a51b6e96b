/*
 * Registers the render module with the engine: one function adds the input, layout and render
 * handlers, the other resets the state they share.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/GestureKit.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextCache.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void RenderModule::Register() {
    static bool done = false;
    // Each RenderNode constructor calls Register, so repeated calls must return without
    // registering the module again.
    if (done) return;
    done = true;
    // Set here rather than in the module's functions, so it is installed once and the resets below
    // leave it in place.
    Transform::SetUnseenTest(&RenderPipeline::Unseen);
    Engine::RegisterModule(
        "render",
        [] {
            Engine::AddPhaseHandler(FramePhase::Input, [] {
                // Last frame's labels stay until now, so a screenshot after the last frame has them.
                Gui::Clear();
                // Input opens its frame before EventSystem processes it.
                Input::BeginFrame();
                EventSystem::Process();
            });
            Engine::AddPhaseHandler(FramePhase::UILayout, [] { LayoutRebuilder::RebuildAll(); });
            Engine::AddPhaseHandler(FramePhase::Render, [] { RenderPipeline::RenderStep(); });
        },
        [] {
            Input::Reset();
            EventSystem::Reset();
            GestureKit::Reset();
            Gui::Clear();
            RenderPipeline::Reset();
            TextCache::Reset();
            Fonts::Reset();
        });
}

}  // namespace engine
