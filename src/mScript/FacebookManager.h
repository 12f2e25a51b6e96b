#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "platform/sdk/SocialLogin.h"

namespace engine {
class Texture2D;
}

// The social-login portrait (portrait "53"): logs in, fetches the profile picture, frames it in the
// rim, saves it as "FB.png" in the persistent folder and offers it as the sprite FBSprite; later
// launches load the saved file.
class FacebookManager : public engine::Component {
  public:
    static FacebookManager* Instance;
    // Sprite name of the composed portrait; empty while there is none.
    static std::string FBSprite;
    static constexpr const char* kSpriteName = "FBPortrait";

    // The frame picture: its size is the portrait's; its alpha says where it covers the photo.
    std::string rimSprite = "PortraitRim";
    std::shared_ptr<engine::Texture2D> rim;
    // A login or picture request is under way.
    bool logining = false;

    static std::string FBPNGPath();

    void ReLogin();
    void Login();
    void AuthCallback(const platform::SocialLogin::LoginResult& result);
    void RequestPicture();
    void ProfilePhotoCallback(const platform::SocialLogin::GraphResult& result);
    // The SDK's screens cover the game (false) or leave it (true).
    void OnHideUnity(bool isGameShown);
    void Init();
    void InitCallback();

    // The photo centre-cropped and stretched to the rim, with the rim drawn over it by its alpha and
    // copied untouched in its 21/20-pixel border. Null for an empty photo or rim.
    static std::unique_ptr<engine::Texture2D> Compose(const engine::Texture2D& photo,
                                                      const engine::Texture2D& rim);

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine LoadSaved();
    static void Publish(std::unique_ptr<engine::Texture2D> portrait);
};
