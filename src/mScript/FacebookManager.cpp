/*
 * Fetches the player's profile picture through the social-login SDK, composes it with a rim and
 * publishes the result as a sprite. ReLogin drives the chain: SDK initialisation if needed, login,
 * picture request, then ProfilePhotoCallback, which composes, saves and publishes. The logining
 * flag is held along that chain and released wherever it ends, so a second ReLogin does nothing
 * meanwhile. At startup a saved file takes a shorter path through LoadSaved to the same Publish.
 * SDK callbacks hold a Ref to the manager and do nothing once it is gone.
 */
#include "mScript/FacebookManager.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture2D.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/UI/Settings/PortraitUI.h"

FacebookManager* FacebookManager::Instance = nullptr;
std::string FacebookManager::FBSprite;

namespace {

engine::StaticReset::Registrar s_reset{[] { FacebookManager::ResetStatics(); }};

// Sprites point at their textures: every portrait made in a run stays alive.
std::vector<std::unique_ptr<engine::Texture2D>>& Portraits() {
    // The list only grows: a new portrait does not free the one before it, which a sprite may
    // still be using.
    static std::vector<std::unique_ptr<engine::Texture2D>> portraits;
    return portraits;
}

constexpr int kBorderLow = 21;   // left and bottom
constexpr int kBorderHigh = 20;  // right and top

}  // namespace

// FBSprite and Instance are reset here, but the portrait list is left alone, so textures already
// handed to sprites keep their owner.
void FacebookManager::ResetStatics() {
    FBSprite.clear();
    Instance = nullptr;
}

std::string FacebookManager::FBPNGPath() {
    return engine::Files::Combine(engine::Paths::persistentDataPath(), "FB.png");
}

void FacebookManager::Awake() {
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // A rim assigned beforehand is kept. If none can be read, the component still runs and can
    // show a saved portrait, but ProfilePhotoCallback will refuse to compose a new one.
    if (!rim) rim = std::shared_ptr<engine::Texture2D>(engine::Sprites::ReadPixels(rimSprite));
    if (!rim) engine::Log::Warning("Portrait rim sprite not found: " + rimSprite);
}

void FacebookManager::Start() {
    if (engine::Files::FileExists(FBPNGPath())) StartRoutine(LoadSaved());
}

void FacebookManager::OnDestroy() {
    // Another manager may have taken over Instance in its Awake; only the current holder clears
    // it.
    if (Instance == this) Instance = nullptr;
}

engine::Routine FacebookManager::LoadSaved() {
    // The file is read as a request is: its answer comes in a later frame.
    co_await engine::Wait::Frame();
    auto texture = std::make_unique<engine::Texture2D>();
    // A failed load returns before Publish, so FBSprite stays as it was and the half-made texture
    // is dropped.
    if (!texture->LoadFile(FBPNGPath())) {
        engine::Log::Error("Cannot read the saved portrait " + FBPNGPath());
        co_return;
    }
    Publish(std::move(texture));
}

void FacebookManager::Publish(std::unique_ptr<engine::Texture2D> portrait) {
    // The sprite is given the raw pointer first; moving the unique_ptr into the list afterwards
    // does not move the texture itself, so that pointer stays valid. The name is the same for each
    // portrait.
    engine::Sprites::Publish(portrait.get(), kSpriteName);
    Portraits().push_back(std::move(portrait));
    FBSprite = kSpriteName;
}

void FacebookManager::ReLogin() {
    if (logining) return;
    logining = true;
    // With the SDK already up, initialisation is skipped, and a player who is still logged in goes
    // straight to the picture request.
    if (platform::SocialLogin::IsInitialized()) {
        if (platform::SocialLogin::IsLoggedIn())
            RequestPicture();
        else
            Login();
        return;
    }
    const engine::Ref<FacebookManager> self(this);
    platform::SocialLogin::Init(
        [self] {
            FacebookManager* manager = self.get();
            if (manager == nullptr) return;
            // This callback also has to deal with a failed initialisation, so the SDK is asked for
            // its state. Releasing logining here lets the player try again.
            if (!platform::SocialLogin::IsInitialized()) {
                engine::Log::Info("Failed to initialise the social-login SDK");
                manager->logining = false;
                return;
            }
            platform::SocialLogin::ActivateApp();
            manager->Login();
        },
        [self](bool shown) {
            if (FacebookManager* manager = self.get()) manager->OnHideUnity(shown);
        });
}

void FacebookManager::Login() {
    const engine::Ref<FacebookManager> self(this);
    platform::SocialLogin::LogInWithReadPermissions({"public_profile"}, [self](const auto& result) {
        if (FacebookManager* manager = self.get()) manager->AuthCallback(result);
    });
}

// The responses carry the player's tokens: only their kind is logged.
void FacebookManager::AuthCallback(const platform::SocialLogin::LoginResult& result) {
    // The SDK's own login state decides, not the result: the result is only used to pick a log
    // line when there is no login. On success logining stays set, because the picture request is
    // still to come.
    if (platform::SocialLogin::IsLoggedIn()) {
        engine::Log::Info("Social login: logged in");
        RequestPicture();
        return;
    }
    if (!result.Error.empty())
        engine::Log::Info("Error Response:\n" + result.Error);
    else if (result.Cancelled)
        engine::Log::Info("Cancelled Response:\n");
    else if (result.RawResult.empty())
        engine::Log::Info("Empty Response\n");
    else
        engine::Log::Info("Success Response:\n");
    // Reached only without a login, which ends the chain.
    logining = false;
}

void FacebookManager::RequestPicture() {
    const engine::Ref<FacebookManager> self(this);
    platform::SocialLogin::API("/me/picture?type=large", "GET", [self](const auto& result) {
        if (FacebookManager* manager = self.get()) manager->ProfilePhotoCallback(result);
    });
}

void FacebookManager::ProfilePhotoCallback(const platform::SocialLogin::GraphResult& result) {
    // Cleared before the checks, so each early return below leaves ReLogin usable.
    logining = false;
    if (!result.Error.empty()) {
        engine::Log::Info("Error Graph Response:\n" + result.Error);
        return;
    }
    if (!result.Texture) return;
    if (!rim) {
        engine::Log::Error("No portrait rim; the portrait is kept");
        return;
    }
    auto portrait = Compose(*result.Texture, *rim);
    if (!portrait) {
        // An empty photo would divide by zero: keep the old portrait and file.
        engine::Log::Warning("The profile picture is empty; the portrait is kept");
        return;
    }
    // A failed write does not stop the portrait from being published for this run; only later
    // launches miss it.
    if (!engine::Files::WriteAllBytes(FBPNGPath(), portrait->EncodeToPNG()))
        engine::Log::Error("Cannot save the portrait " + FBPNGPath());
    // Publish must come before the notification, since it sets the FBSprite that PortraitUI is
    // given.
    Publish(std::move(portrait));
    PortraitUI::OnSocialPortrait(FBSprite);
}

void FacebookManager::OnHideUnity(bool isGameShown) {
    // A time scale of 0 holds scaled game time while the SDK's screens are up; 1 resumes it at
    // normal speed, whatever the scale was before.
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FacebookManager::Init() {
    // Unlike ReLogin, this only starts or activates the SDK: it neither logs in nor touches
    // logining.
    if (platform::SocialLogin::IsInitialized()) {
        platform::SocialLogin::ActivateApp();
        return;
    }
    const engine::Ref<FacebookManager> self(this);
    platform::SocialLogin::Init(
        [self] {
            if (FacebookManager* manager = self.get()) manager->InitCallback();
        },
        [self](bool shown) {
            if (FacebookManager* manager = self.get()) manager->OnHideUnity(shown);
        });
}

void FacebookManager::InitCallback() {
    if (platform::SocialLogin::IsInitialized())
        platform::SocialLogin::ActivateApp();
    else
        engine::Log::Info("Failed to initialise the social-login SDK");
}

std::unique_ptr<engine::Texture2D> FacebookManager::Compose(const engine::Texture2D& photo,
                                                            const engine::Texture2D& rim) {
    const std::int64_t Pw = photo.width(), Ph = photo.height();
    const int W = rim.width(), H = rim.height();
    // Both sizes are divisors or index limits below, so an empty side ends the work here.
    if (Pw <= 0 || Ph <= 0 || W <= 0 || H <= 0) return nullptr;
    // The crop keeps the middle share c = short / long of the longer side, so with a = Pw / Ph:
    // wide photos sample u * Pw = (Pw - Ph) / 2 + Ph * x / W and v * Ph = Ph * y / H; tall or square
    // ones u * Pw = Pw * x / W and v * Ph = (Ph - Pw) / 2 + Pw * y / H. Whole numbers keep the
    // truncation exact.
    const bool wide = Pw > Ph;
    // A 200 x 100 photo on a rim 100 wide gives (100 * 100 + 2 * 100 * x) / 200: column 50 for x =
    // 0 and 149 for x = 99, the middle hundred. Pw and Ph are 64-bit so that these products do not
    // overflow an int.
    auto column = [&](std::int64_t x) { return wide ? ((Pw - Ph) * W + 2 * Ph * x) / (2 * W) : Pw * x / W; };
    auto row = [&](std::int64_t y) { return wide ? Ph * y / H : ((Ph - Pw) * H + 2 * Pw * y) / (2 * H); };
    auto out = std::make_unique<engine::Texture2D>(W, H);
    // (x, y) count from the bottom-left; the textures' rows run from the top.
    for (int y = 0; y < H; ++y) {
        // The source row depends on y alone, so it is worked out once per output row.
        const int py = static_cast<int>(std::min(row(y), Ph - 1));
        for (int x = 0; x < W; ++x) {
            const engine::Color r = rim.GetPixel(x, H - 1 - y);
            // For a rim 100 wide the photo can show in columns 21 to 79. A rim of 41 pixels or
            // fewer on either side is all border and shows no photo.
            if (x < kBorderLow || x >= W - kBorderHigh || y < kBorderLow || y >= H - kBorderHigh) {
                out->SetPixel(x, H - 1 - y, r);
                continue;
            }
            const int px = static_cast<int>(std::min(column(x), Pw - 1));
            // Photo rows are flipped like the rim's: py = 0, the bottom, reads row Ph - 1.
            const engine::Color p = photo.GetPixel(px, static_cast<int>(Ph) - 1 - py);
            // The rim's alpha is its weight: at 0 the photo pixel comes through unchanged, at 1
            // the rim replaces it. The alpha channel is mixed with the same weights.
            const float ra = r.a;
            out->SetPixel(x, H - 1 - y,
                          engine::Color(r.r * ra + p.r * (1.0f - ra), r.g * ra + p.g * (1.0f - ra),
                                        r.b * ra + p.b * (1.0f - ra), r.a * ra + p.a * (1.0f - ra)));
        }
    }
    out->Apply();
    return out;
}
