#pragma once

#include <string>

// Holder of the social-login portrait; the login itself comes with its own issue.
class FacebookManager {
  public:
    // Sprite name of the composed portrait; empty while there is none.
    static std::string FBSprite;
    static void ResetStatics();
};
