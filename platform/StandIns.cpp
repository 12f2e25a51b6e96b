#include "platform/StandIns.h"

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "platform/AdOverlay.h"
#include "platform/DebugConsole.h"
#include "platform/PlatformSettings.h"
#include "platform/Threads.h"
#include "platform/Toasts.h"
#include "platform/UrlOpener.h"
#include "platform/android/AndroidStandIns.h"
#include "platform/android/IntentStandIns.h"
#include "platform/sdk/NativeSdk.h"
#include "platform/sdk/UpdateCheckerSdk.h"
#include "platform/store/Store.h"

namespace platform {

namespace {

// Runs inside Ensure: nothing here may call back into Ensure.
void Install() {
    // Read on the game thread, before any stand-in thread asks for it.
    (void)PlatformSettings::Sdk();
    UiThread::Reset();
    SdkThread::Reset(engine::Engine::config().headless ? SdkThread::ClockKind::Engine
                                                       : SdkThread::ClockKind::Wall);
    GameLoop::Reset();
    AndroidStandIns::Install();
    NativeSdk::Install();
    UpdateCheckerSdk::Install();
    Store::Install();
    // Before every other input-step handler: what the SDK delivered is seen by this frame.
    engine::Engine::AddPhaseHandler(
        engine::FramePhase::Input, [] { StandIns::FrameStep(); }, -100);
}

void Shutdown() {
    Store::Shutdown();
    AdOverlay::Reset();
    DebugConsole::Reset();
    UiThread::Stop();
    SdkThread::Stop();
    GameLoop::Reset();
    Toasts::Reset();
    UrlOpener::Reset();
    IntentStandIns::Reset();
}

}  // namespace

void StandIns::Ensure() {
    static std::once_flag once;
    std::call_once(once, [] { engine::Engine::RegisterModule("platform", &Install, &Shutdown); });
}

void StandIns::FrameStep() {
    SdkThread::Publish(engine::Time::unscaledTimeAsDouble());
    if (SdkThread::clock() == SdkThread::ClockKind::Engine) {
        // A fixed order for tests: everything due by this frame has been delivered.
        do {
            UiThread::WaitIdle();
            SdkThread::Settle();
        } while (!UiThread::IsIdle() || SdkThread::HasDue());
    }
    GameLoop::Drain();
    AdOverlay::Step();
    DebugConsole::Step();
    Toasts::Step();
    UrlOpener::Reap();
}

std::string StandIns::ThreadName() {
    if (UiThread::IsCurrent()) return "ui";
    if (SdkThread::IsCurrent()) return "sdk";
    if (GameLoop::IsGameThread()) return "game";
    return "other";
}

}  // namespace platform
