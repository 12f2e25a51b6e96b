/*
 * Runs one advertisement window at a time from a single shared state. Present() stops game time
 * and builds the window from its template, Step() adds real time and updates the countdown, and
 * Close() puts the time scale back and reports the result. Reset() ends it without a report.
 */
#include "platform/AdOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace platform {

namespace {

struct State {
    bool showing = false;
    AdOverlay::Presentation presentation;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> countdown;
    float elapsed = 0.0f;
    float savedTimeScale = 1.0f;
};

State& S() {
    static State s;
    return s;
}

std::string Countdown(const State& s) {
    if (s.presentation.kind == AdOverlay::Kind::Interstitial) return "Close the advertisement to go on";
    const float left = s.presentation.videoSeconds - s.elapsed;
    if (left <= 0.0f) return "Reward earned - close to collect";
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
}

// Reads the kind from the shared state, so Present() must store the presentation before calling
// this.
engine::GameObject* Build() {
    // The window is data: the loader serves it from the built-in templates.
    engine::TemplateLibrary::Install();
    engine::GameObject* root = engine::Templates::Instantiate(AdOverlay::kTemplate);
    if (root == nullptr) return nullptr;
    // A scene change must not take the window and its close button away while game time is
    // stopped.
    engine::GameObject::DontDestroyOnLoad(root);
    if (engine::Transform* close = root->transform()->Find("Frame/Close")) {
        if (auto* button = close->gameObject()->GetComponent<engine::Button>())
            button->onClick.Add(root, [] { AdOverlay::Close(); });
    }
    if (engine::Transform* kind = root->transform()->Find("Frame/Kind")) {
        if (auto* text = kind->gameObject()->GetComponent<engine::Text>())
            text->SetText(S().presentation.kind == AdOverlay::Kind::Rewarded ? "Rewarded video"
                                                                             : "Interstitial");
    }
    if (engine::Transform* count = root->transform()->Find("Frame/Countdown"))
        S().countdown = engine::Ref<engine::Text>(count->gameObject()->GetComponent<engine::Text>());
    return root;
}

}  // namespace

void AdOverlay::Present(Presentation presentation) {
    State& s = S();
    if (s.showing) {
        engine::Log::Warning("Advertisement overlay already shown; the new one is closed at once");
        // The refused request still gets its answer, so its caller is not left waiting.
        if (presentation.closed) presentation.closed(false);
        return;
    }
    s.showing = true;
    s.presentation = std::move(presentation);
    s.elapsed = 0.0f;
    // Read before the scale is set to 0; a game running at 0.5 goes back to 0.5, not to 1.
    s.savedTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    s.root = engine::Ref<engine::GameObject>(Build());
    // Fills the label at once instead of leaving it blank until the first Step().
    if (s.countdown) s.countdown->SetText(Countdown(s));
}

bool AdOverlay::IsShowing() {
    return S().showing;
}

AdOverlay::Kind AdOverlay::kind() {
    return S().presentation.kind;
}

float AdOverlay::Elapsed() {
    return S().elapsed;
}

// False once the overlay is closed, even though Elapsed() keeps its last value until the next
// Present() or Reset().
bool AdOverlay::Watched() {
    return S().showing && S().elapsed >= S().presentation.videoSeconds;
}

void AdOverlay::Close() {
    State& s = S();
    if (!s.showing) return;
    const bool watched = s.elapsed >= s.presentation.videoSeconds;
    // Taken out of the state before anything else is torn down, so the callback cannot run a
    // second time.
    auto closed = std::move(s.presentation.closed);
    s.presentation.closed = nullptr;
    s.showing = false;
    if (engine::GameObject* root = s.root.get()) engine::GameObject::Destroy(root);
    s.root.reset();
    s.countdown.reset();
    engine::Time::SetTimeScale(s.savedTimeScale);
    // Runs last, when the state is cleared and time restored, so the callback may present another
    // advertisement straight away.
    if (closed) closed(watched);
}

engine::GameObject* AdOverlay::Root() {
    return S().root.get();
}

void AdOverlay::Step() {
    State& s = S();
    if (!s.showing) return;
    // Scaled time would stand still here, because the time scale is 0.
    s.elapsed += engine::Time::unscaledDeltaTime();
    if (s.countdown) s.countdown->SetText(Countdown(s));
}

void AdOverlay::Reset() {
    State& s = S();
    // Must come before the state is replaced, which would lose the saved scale.
    if (s.showing) engine::Time::SetTimeScale(s.savedTimeScale);
    s = State{};
}

}  // namespace platform
