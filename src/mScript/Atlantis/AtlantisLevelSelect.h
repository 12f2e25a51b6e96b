/*
 * Declares the popup that shows one level before play and starts it; Open comes first, since
 * PlayLevel does nothing without a levelInfo.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class UIPanel;
struct Sprite;
}  // namespace engine
struct LevelInfo;
class SceneTransitor;

// The start popup of one Atlantis level ("UIE - AtlantisLevelSelect"): free, no booster choice.
class AtlantisLevelSelect : public engine::Component {
  public:
    engine::Ref<SceneTransitor> _sceneTransitor;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> BgIm;
    engine::Ref<engine::GameObject> bg1Object;
    engine::Ref<engine::UIPanel> LevelSelectContainer;
    engine::Ref<engine::UIPanel> LevelContent;
    engine::Ref<engine::UIPanel> Leaves;
    engine::Ref<engine::UIPanel> Item1;
    engine::Ref<engine::UIPanel> Item2;
    engine::Ref<engine::UIPanel> Play;
    engine::Ref<engine::UIPanel> Exit;
    engine::Ref<engine::Text> LevelText;
    // Moved to x 0 when the level is passed and Item1 is left out.
    engine::Ref<engine::RectTransform> item2Pos;
    engine::Ref<engine::Image> topShell;
    // Entry 0 is for a level not yet passed, entry 1 for a passed one.
    std::vector<const engine::Sprite*> shellSprites;
    // Borrowed, not owned, so it must outlive the open popup. Null after Close.
    const LevelInfo* levelInfo = nullptr;
    // True from PlayLevel to the next Open; it blocks both a second start and Close.
    bool _loadingLevel = false;

    void Open(const LevelInfo* levelInfo);
    void ShowAni();
    void PlayLevel();
    void Close();
    engine::Routine SetBG(std::string bundleName, std::string bgName);
    bool IsOpen() const;

  protected:
    void Awake() override;

  private:
    engine::Routine ShowAniCo();
    bool Passed() const;
};
