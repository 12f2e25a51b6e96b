/*
 * Simulates a social login with timers in place of a network. Init, login and graph requests are
 * noted in a call list, read the settings once, and schedule their answer through Later, which
 * waits on the SDK thread and then hops to the game loop. The flags, the hide handler and the call
 * list sit in one State behind one mutex, which is released before a callback runs. Init has to
 * come before a login that needs the hide handler, since login copies it when called.
 */
#include "platform/sdk/SocialLogin.h"

#include <cmath>
#include <mutex>

#include "engine/core/StaticReset.h"
#include "engine/render/Texture2D.h"
#include "platform/PlatformSettings.h"
#include "platform/Threads.h"

namespace platform {

namespace {

struct State {
    std::mutex lock;
    bool initialized = false;
    bool loggedIn = false;
    std::function<void(bool)> hide;
    std::vector<std::string> calls;
};

State& S() {
    // Allocated once and not freed, so the SDK thread can still use the mutex while static objects
    // are destroyed at exit.
    static State* s = new State();
    return *s;
}

const engine::StaticReset::Registrar s_reset{[] { SocialLogin::Reset(); }};

void Note(std::string call) {
    // The mutex is not recursive, so callers must not hold it when they come here.
    std::lock_guard g(S().lock);
    S().calls.push_back(std::move(call));
}

// After the SDK's delay, on the game loop.
void Later(float seconds, std::function<void()> fn) {
    SdkThread::PostAfter(seconds, [fn = std::move(fn)] { GameLoop::Post(fn); });
}

// A stand-in profile photo: a soft gradient with a face-like disc.
std::shared_ptr<engine::Texture2D> Photo(int w, int h) {
    // A negative size becomes 0; with a side of 0 no pixel is visited, so the divisions by width
    // and height are not reached.
    auto t = std::make_shared<engine::Texture2D>(w < 0 ? 0 : w, h < 0 ? 0 : h);
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(t->width());
            const float v = static_cast<float>(y) / static_cast<float>(t->height());
            // Distance is in fractions of the picture: at 100x100 pixel (50,45) is the disc's
            // centre and (75,45), at 0.25, lies outside. At 200x100 the disc becomes an ellipse.
            const float d = std::hypot(u - 0.5f, v - 0.45f);
            engine::Color c(0.35f + 0.4f * u, 0.55f, 0.85f - 0.4f * v, 1.0f);
            if (d < 0.22f) c = engine::Color(0.96f, 0.8f, 0.66f, 1.0f);
            t->SetPixel(x, y, c);
        }
    }
    t->Apply();
    return t;
}

}  // namespace

bool SocialLogin::IsInitialized() {
    std::lock_guard g(S().lock);
    return S().initialized;
}

bool SocialLogin::IsLoggedIn() {
    std::lock_guard g(S().lock);
    return S().loggedIn;
}

void SocialLogin::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    Note("init");
    const SdkSettings s = PlatformSettings::Sdk();
    {
        std::lock_guard g(S().lock);
        S().hide = std::move(onHideUnity);
    }
    const bool ok = s.socialInitialises;
    Later(s.socialSeconds, [ok, onInitComplete] {
        {
            std::lock_guard g(S().lock);
            // Set before the callback, which can then ask IsInitialized. A failed start calls back
            // too, with the flag false.
            S().initialized = ok;
        }
        if (onInitComplete) onInitComplete();
    });
}

void SocialLogin::ActivateApp() {
    Note("activate");
}

void SocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                           std::function<void(const LoginResult&)> callback) {
    std::string perms;
    for (const auto& p : permissions)
        perms += (perms.empty() ? "" : ",") + p;
    Note("login:" + perms);
    const SdkSettings s = PlatformSettings::Sdk();
    std::function<void(bool)> hide;
    {
        std::lock_guard g(S().lock);
        hide = S().hide;
    }
    // The login screen covers the game until it answers.
    if (hide) GameLoop::Post([hide] { hide(false); });
    LoginResult result;
    bool loggedIn = false;
    // Any other configured value gives an answer with no error, no cancel and empty raw text, and
    // leaves the player logged out.
    if (s.loginResult == "success") {
        loggedIn = true;
        result.RawResult = R"({"access_token":"stand-in","granted_permissions":")" + perms + "\"}";
    } else if (s.loginResult == "cancel") {
        result.Cancelled = true;
        result.RawResult = R"({"cancelled":true})";
    } else if (s.loginResult == "error") {
        result.Error = "login failed";
        result.RawResult = R"({"error":"login failed"})";
    }
    Later(s.socialSeconds, [hide, loggedIn, result, callback] {
        {
            std::lock_guard g(S().lock);
            S().loggedIn = loggedIn;
        }
        // The game is told that it is visible again before it gets the result.
        if (hide) hide(true);
        if (callback) callback(result);
    });
}

void SocialLogin::API(const std::string& query, const std::string& method,
                      std::function<void(const GraphResult&)> callback) {
    Note("api:" + method + " " + query);
    const SdkSettings s = PlatformSettings::Sdk();
    const std::string error = s.pictureError;
    const int w = s.pictureWidth;
    const int h = s.pictureHeight;
    Later(s.socialSeconds, [error, w, h, callback] {
        GraphResult result;
        result.Error = error;
        if (error.empty()) result.Texture = Photo(w, h);
        if (callback) callback(result);
    });
}

std::vector<std::string> SocialLogin::Calls() {
    std::lock_guard g(S().lock);
    return S().calls;
}

void SocialLogin::Reset() {
    std::lock_guard g(S().lock);
    S().initialized = false;
    S().loggedIn = false;
    S().hide = nullptr;
    S().calls.clear();
}

}  // namespace platform
