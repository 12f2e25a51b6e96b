#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "mScript/Level/IslandInfo.h"

class Boat;

// Builds the island of the current area when the island scene is made: background, decorations,
// boat, level buttons, path dots and the Atlantis entry, all from the area's island layout.
//
// The prepared objects and the two templates are instances of the island's templates: a second
// copy of one is made from the template "Island - <its name>".
class IslandInit : public engine::Component {
  public:
    engine::Ref<engine::Image> Bg;
    engine::Ref<engine::GameObject> btnPfb;
    engine::Ref<engine::GameObject> ligntDotPfb;
    // objects[0] is the boat.
    std::vector<engine::Ref<engine::GameObject>> objects;
    engine::Ref<engine::GameObject> levelsfont;
    engine::Ref<engine::GameObject> atlantisBtn;
    engine::Ref<::Boat> boat;
    IslandInfo info;
    std::string infoName;

    // A layout was read (none when no bundle of the area is on the device or none reads).
    bool hasInfo() const { return _hasInfo; }
    // Buttons built: the shortest of the layout's buttons, the area's levels and its records.
    int buttonCount() const { return _buttons; }
    // Path dots shown.
    int dotCount() const { return static_cast<int>(_dots.size()); }
    const std::vector<engine::Ref<engine::GameObject>>& dots() const { return _dots; }

    void BoatClick();
    void LoadArea(int index);
    // The Atlantis entry's click.
    void AtlantisClick();

    static constexpr const char* kTemplatePrefix = "Island - ";
    // The area whose Atlantis entry shows, and from which finished level.
    static constexpr int kAtlantisArea = 2;
    static constexpr int kAtlantisLevel = 48;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool LoadLayout();
    void PlaceObject(const IslandInfo::ObjectInfo& o, engine::GameObject* go);
    engine::GameObject* Prepared(int index);
    engine::Routine UnloadNextFrame(std::shared_ptr<engine::AssetBundle> bundle);

    bool _hasInfo = false;
    int _buttons = 0;
    std::vector<engine::Ref<engine::GameObject>> _dots;
    // Shared with the next build of the same island.
    std::shared_ptr<engine::Texture2D> _bgTexture;
    const engine::Sprite* _bgSprite = nullptr;
};
