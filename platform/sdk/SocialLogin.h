#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace platform {

// Stand-in for the social-login SDK: initialisation (with the handler told when the SDK's own
// screens cover the game), login with read permissions and the graph request for the profile
// picture. Outcomes come from SdkSettings and arrive on the game loop after their delay; the
// picture is a generated image of the configured size.
class SocialLogin {
  public:
    struct LoginResult {
        std::string Error;
        bool Cancelled = false;
        std::string RawResult;
    };
    struct GraphResult {
        std::string Error;
        std::shared_ptr<engine::Texture2D> Texture;
    };

    static bool IsInitialized();
    static bool IsLoggedIn();
    static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
    static void ActivateApp();
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const LoginResult&)> callback);
    static void API(const std::string& query, const std::string& method,
                    std::function<void(const GraphResult&)> callback);

    // What the SDK was asked since the engine started: "init", "activate", "login:<perms>", "api:<query>".
    static std::vector<std::string> Calls();
    static void Reset();
};

}  // namespace platform
