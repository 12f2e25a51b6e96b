#pragma once

#include <memory>
#include <string>

namespace engine {
class AssetBundle;
class Image;
struct Sprite;
}  // namespace engine

// The background of a start popup: the level's bundle, or the built-in "bg1" while that bundle is not
// on the device.
struct PopupBackground {
    std::shared_ptr<engine::AssetBundle> bundle;
    const engine::Sprite* sprite = nullptr;
    bool isBg1 = false;

    // A bundle that does not open (a damaged download) leaves `bundle` empty: a missing sprite.
    static PopupBackground Open(const std::string& bundleName, std::string bgName);
    // Shows the sprite so that it covers the image's parent: by height when the parent is taller, else
    // by width when it is wider.
    static void Cover(engine::Image* image, const engine::Sprite* sprite);
};
