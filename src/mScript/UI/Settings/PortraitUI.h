#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

struct PortraitItem;

// The portrait picker: five pages of portraits in a grid, the chosen one large with its task, and
// the button that makes the selected portrait the player's. Made once from "UIE - ChangePortrait".
//
// A cell is a copy of PortraitButton. Its portrait child (the first child, the second while the
// selection frame sits in the cell) carries the button, the picture and eight children: 0 golden
// frame, 1 and 3 golden lock, 2 lock, 4 to 6 the progress bar (5 its fill), 7 the new mark.
class PortraitUI : public engine::Component {
  public:
    static constexpr float kRowHeight = 235.0f;
    static constexpr int kColumns = 5;
    // The social-login slot: page 0, cell 9.
    static constexpr int kSocialCell = 9;
    static const std::array<const char*, 5> titles;

    engine::Ref<engine::UIPanel> PortraitWindow;
    engine::Ref<engine::Text> ProcessText;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> PortraitTitleText;
    engine::Ref<engine::Text> PortraitContentText;
    engine::Ref<engine::Text> SliderText;
    engine::Ref<engine::RectTransform> SetPortraitTransform;
    engine::Ref<engine::RectTransform> LoginGo;
    engine::Ref<engine::RectTransform> ReLoginGo;
    engine::Ref<engine::RectTransform> SliderTransform;
    engine::Ref<engine::Image> Portrait;
    engine::Ref<engine::Image> Hat;
    engine::Ref<engine::Image> SliderFill;
    engine::Ref<engine::RectTransform> LeftButton;
    engine::Ref<engine::RectTransform> RightButton;
    engine::Ref<engine::GameObject> LightLeft;
    engine::Ref<engine::GameObject> LightRight;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> GreenBox;
    // The cell template's name.
    std::string PortraitButton = "PortraitCell";
    engine::Ref<engine::RectTransform> ParentTransform;
    std::vector<engine::Ref<engine::RectTransform>> PortraitButtons;
    std::vector<std::array<int, 2>> NewPortraitCache;
    int NewPrtraitCount = 0;
    int CurrentPage = 0;
    int MaxPage = 4;
    int CurrentIndex = 0;
    bool settingPage = false;

    void Show();
    void Hide();
    void NextPage();
    void LastPage();
    void selectPortraitByIndex(int index, bool fast);
    void SetCurrentPortrait();
    void UpdateChoose(const std::string& sp);
    // A new social-login photo: to the picker when it exists, else to the other pictures only.
    static void OnSocialPortrait(const std::string& sp);
    bool CheckHasNewPortrait();
    void OnShowCompleted();

    // The portrait child of a cell (below the selection frame when that sits in it).
    engine::GameObject* PortraitChild(int cell) const;

  protected:
    void Start() override;

  private:
    void SetCurrentPage();
    void SetNewPortraitLight();
    void DrawCell(int idx, const PortraitItem& item);
    void ParkGreenBox();
    std::string PortraitSprite(const PortraitItem& item) const;
    // Puts the picture on the map character, the menu button, the panel and the picker, and with
    // withHat shows or hides their hats.
    void ShowEverywhere(const std::string& sprite, bool withHat, bool hat);
    static void ShowSocialPortrait(PortraitUI* window, const std::string& sp);
};
